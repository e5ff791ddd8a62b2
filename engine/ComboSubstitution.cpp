/*
 * Expands one combo. The snippet is evaluated first, which may show input prompts. When prompts
 * were answered, it waits for the earlier front window to come back. Then a Substitution erases
 * the keyword and types the text, and only after that run is the combo's last use stamped.
 */
#include "engine/ComboSubstitution.h"
#include "data/Combo.h"
#include "data/PreferencesManager.h"
#include "engine/ForegroundApplication.h"
#include "engine/SnippetVariables.h"
#include "engine/Substitution.h"
#include "platform/Platform.h"
#include "tolvu/DebugLog.h"
#include "tolvu/TextCharacters.h"
#include <QCoreApplication>
#include <QDateTime>

namespace {

/// After an input prompt: the keyword is erased and the snippet typed in the window that was in
/// front before it, so that window must have the focus again.
bool isTargetBackInFront(platform::ForegroundWindowInfo const& target)
{
    // The pause lets the closing prompt hand the focus back. waitForForegroundWindow then bounds
    // the wait, which the warning reports as kForegroundReturnTimeoutMs.
    platform::thePlatform().sleep(kPauseAfterInputDialogMs);
    if (waitForForegroundWindow(target))
        return true;
    debugLog().addWarning(QStringLiteral("The window in front before the input prompt did not get the focus back "
                                         "within %1 ms: the snippet is not inserted.")
                              .arg(kForegroundReturnTimeoutMs));
    return false;
}

} // namespace

bool performComboSubstitution(Combo& combo, bool insertOnly, QString* problem)
{
    // Captured before evaluation, because an input prompt takes the front and the earlier window
    // could no longer be found afterwards.
    platform::ForegroundWindowInfo const target = platform::thePlatform().foregroundWindow();
    bool cancelled = false;
    QMap<QString, QString> inputAnswers;
    EvaluatedSnippet const text = evaluateSnippet(combo.snippet(), cancelled, {}, inputAnswers);
    if (cancelled) {
        debugLog().addInfo(QStringLiteral("The evaluation of the snippet was cancelled: it is not inserted."));
        // A cancel without failure text leaves `problem` untouched. Only a failure reason becomes
        // a message for the user.
        if (problem && !text.failure().isEmpty())
            *problem = QCoreApplication::translate("ComboSubstitution", "The combo \"%1\" was not expanded: %2.")
                           .arg(combo.keyword(), text.failure());
        return false;
    }
    // Only a snippet that asked something showed a prompt, so only then is the focus checked.
    if (!inputAnswers.isEmpty() && !isTargetBackInFront(target))
        return false;

    bool const spaceMode = isSpaceMode();
    Substitution::Request request;
    request.text = text;
    request.name = QStringLiteral("Combo \"%1\"").arg(combo.keyword());
    if (!insertOnly) {
        // In space mode the trigger character typed after the keyword is erased too. For example,
        // "sig" gives 3 + 1 = 4. With `insertOnly`, neither field is set here.
        request.eraseCount = tolvu::characterCount(combo.keyword()) + (spaceMode ? 1 : 0);
        request.appendSpace = spaceMode && PreferencesManager::instance().keepFinalSpaceCharacter();
    }
    Substitution(request).run();
    combo.setLastUseDateTime(QDateTime::currentDateTime());
    return true;
}
