#include "engine/ComboSubstitution.h"
#include "data/PreferencesManager.h"
#include "engine/Combo.h"
#include "engine/KeyboardHookSuspension.h"
#include "engine/SnippetFragmentSplitter.h"
#include "engine/SnippetPlayback.h"
#include "engine/TextSnippetFragment.h"
#include "platform/Platform.h"
#include "tolvu/KeystrokeSynthesis.h"
#include <QDateTime>
#include <QRegularExpression>

namespace {

QString const kCursorMarker = QStringLiteral("#{cursor}");

/// Characters the user sees for a keyword: one Backspace erases each, a surrogate pair included.
int erasableCharacterCount(QString const& text)
{
    return int(text.toUcs4().size());
}

bool isSpaceMode()
{
    PreferencesManager const& preferences = PreferencesManager::instance();
    return preferences.useAutomaticSubstitution() && preferences.comboTriggersOnSpace();
}

} // namespace

int takeCursorMarkers(QString& text)
{
    // Markers that type nothing do not count as characters the cursor has to cross.
    static QRegularExpression const silentMarkers(
        QStringLiteral("(#\\{delay:(\\d+)\\})|(#\\{key:(\\w+)(?>:(\\d+))?\\})|(#\\{shortcut:(.+?)\\})"));
    QString const visibleText = QString(text).remove(silentMarkers);
    qsizetype const marker = visibleText.lastIndexOf(kCursorMarker);
    if (marker < 0)
        return 0;
    text.remove(kCursorMarker, Qt::CaseInsensitive);
    return visibleCharacterCount(visibleText.mid(marker + kCursorMarker.size()));
}

bool performComboSubstitution(Combo& combo, bool insertOnly)
{
    bool cancelled = false;
    QMap<QString, QString> inputAnswers;
    QString text = combo.evaluatedSnippet(cancelled, {}, inputAnswers);
    if (cancelled)
        return false;
    if (!inputAnswers.isEmpty())
        platform::thePlatform().sleep(kPauseAfterInputDialogMs);
    int const leftMoves = takeCursorMarkers(text);

    KeyboardHookSuspension hook;
    bool const spaceMode = isSpaceMode();
    if (!insertOnly)
        tolvu::eraseCharacters(erasableCharacterCount(combo.keyword()) + (spaceMode ? 1 : 0));
    SnippetFragmentList fragments = splitIntoFragments(text);
    if (!insertOnly && spaceMode && PreferencesManager::instance().keepFinalSpaceCharacter())
        fragments.append(std::make_shared<TextSnippetFragment>(QStringLiteral(" ")));
    renderFragments(fragments);
    tolvu::moveCursorLeft(leftMoves);
    hook.restore();

    combo.setLastUseDateTime(QDateTime::currentDateTime());
    return true;
}
