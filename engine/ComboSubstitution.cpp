#include "engine/ComboSubstitution.h"
#include "data/Combo.h"
#include "data/PreferencesManager.h"
#include "engine/SnippetVariables.h"
#include "engine/Substitution.h"
#include "platform/Platform.h"
#include <QDateTime>

namespace {

/// Characters the user sees for a keyword: one Backspace erases each, a surrogate pair included.
int erasableCharacterCount(QString const& text)
{
    return int(text.toUcs4().size());
}

} // namespace

bool performComboSubstitution(Combo& combo, bool insertOnly)
{
    bool cancelled = false;
    QMap<QString, QString> inputAnswers;
    QString const text = evaluateSnippet(combo.snippet(), cancelled, {}, inputAnswers);
    if (cancelled)
        return false;
    if (!inputAnswers.isEmpty())
        platform::thePlatform().sleep(kPauseAfterInputDialogMs);

    bool const spaceMode = isSpaceMode();
    Substitution::Request request;
    request.text = text;
    request.name = QStringLiteral("Combo \"%1\"").arg(combo.keyword());
    if (!insertOnly) {
        request.eraseCount = erasableCharacterCount(combo.keyword()) + (spaceMode ? 1 : 0);
        request.appendSpace = spaceMode && PreferencesManager::instance().keepFinalSpaceCharacter();
    }
    Substitution(request).run();
    combo.setLastUseDateTime(QDateTime::currentDateTime());
    return true;
}
