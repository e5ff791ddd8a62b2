/*
 * Carries out the picker's chosen item. schedule() defers insertion to the event loop, and
 * insertCombo() or insertEmoji() then waits for the earlier foreground window before typing.
 * textToCopy() and copy() serve the clipboard path instead.
 */
#include "ui/PickerInsertion.h"
#include "data/ItemRoles.h"
#include "engine/ClipboardManager.h"
#include "engine/ComboManager.h"
#include "engine/ComboSubstitution.h"
#include "engine/EmojiList.h"
#include "engine/ForegroundApplication.h"
#include "engine/SnippetVariables.h"
#include "tolvu/DebugLog.h"
#include <QDateTime>
#include <QTimer>

void PickerInsertion::schedule(SpCombo const& combo, SpEmoji const& emoji, platform::ForegroundWindowInfo const& target)
{
    // The shared pointers keep the item alive should the list change meanwhile.
    QTimer::singleShot(insertionDelayMs, qApp, [combo, emoji, target] {
        // With qApp as the context, the call is dropped if the application object is destroyed
        // first; a combo wins when both pointers are set.
        if (combo)
            insertCombo(*combo, target);
        else if (emoji)
            insertEmoji(*emoji, target);
    });
}

void PickerInsertion::insertCombo(Combo& combo, platform::ForegroundWindowInfo const& target)
{
    // Without a window manager nobody hands the focus back when the picker goes.
    if (!waitForForegroundWindow(target))
        debugLog().addWarning(QStringLiteral("The window in front before the picker did not get the focus back."));
    // Substitution problems come back through this string and are passed on to the combo manager
    // rather than thrown.
    QString problem;
    performComboSubstitution(combo, true, &problem);
    if (!problem.isEmpty())
        ComboManager::instance().reportSubstitutionProblem(problem);
}

void PickerInsertion::insertEmoji(Emoji& emoji, platform::ForegroundWindowInfo const& target)
{
    if (!waitForForegroundWindow(target))
        debugLog().addWarning(QStringLiteral("The window in front before the picker did not get the focus back."));
    // Nothing is typed into the application's own windows or into applications the emoji list
    // excludes, and the last use then stays unstamped.
    if (isOwnWindowInForeground() || EmojiList::instance().isExcludedApplication(foregroundApplicationExeName()))
        return;
    ComboManager::instance().insertText(0, emoji.value(), true);
    emoji.setLastUseDateTime(QDateTime::currentDateTime());
}

QString PickerInsertion::textToCopy(QModelIndex const& index)
{
    if (index.data(itemroles::itemType).toInt() == itemroles::emojiItem) {
        SpEmoji const emoji = index.data(itemroles::object).value<SpEmoji>();
        if (!emoji) {
            debugLog().addError(QStringLiteral("Picker window could not retrieve the selected emoji."));
            return QString();
        }
        emoji->setLastUseDateTime(QDateTime::currentDateTime());
        return emoji->value();
    }
    SpCombo const combo = index.data(itemroles::object).value<SpCombo>();
    if (!combo) {
        debugLog().addError(QStringLiteral("Picker window could not retrieve selected combo."));
        return QString();
    }
    bool cancelled = false;
    QMap<QString, QString> inputAnswers;
    // The empty map collects the answers to any input prompts; cancelling one sets cancelled, and
    // a null string is returned.
    QString const text = evaluateSnippet(combo->snippet(), cancelled, {}, inputAnswers).text();
    return cancelled ? QString() : text;
}

bool PickerInsertion::copy(QString const& text)
{
    // Only a null text is refused, so an empty evaluated snippet is still copied as empty text.
    if (text.isNull())
        return false;
    ClipboardManager::instance().setText(text);
    return true;
}
