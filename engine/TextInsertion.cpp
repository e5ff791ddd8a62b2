#include "engine/TextInsertion.h"
#include "data/PreferencesManager.h"
#include "engine/ClipboardManager.h"
#include "engine/ForegroundApplication.h"
#include "engine/SensitiveApplicationManager.h"
#include "platform/Platform.h"
#include "tolvu/DebugLog.h"
#include "tolvu/KeystrokeSynthesis.h"

namespace {

void synthesizePasteKeys()
{
    bool const shiftInsert = PreferencesManager::instance().useShiftInsertForPasting();
    quint16 const modifier = shiftInsert ? platform::vk::LShift : platform::vk::LControl;
    tolvu::synthesizeKeyDown(modifier);
    tolvu::synthesizeKeyPress(shiftInsert ? platform::vk::Insert : quint16('V'));
    tolvu::synthesizeKeyUp(modifier);
}

} // namespace

void pasteText(QString const& text)
{
    if (SensitiveApplicationManager::instance().isSensitiveApplication(foregroundApplicationExeName())) {
        typeText(text);
        return;
    }
    ClipboardManager& clipboard = ClipboardManager::instance();
    // A restore still pending keeps the user's content from before the first paste, unless the
    // user copied something new meanwhile: that is the content to come back now.
    if (!clipboard.isRestorePending() || !clipboard.holdsTextPutThere())
        clipboard.backupClipboard();
    if (!clipboard.setText(text)) {
        // The paste keys would insert whatever the clipboard holds: type the text instead.
        debugLog().addWarning(QStringLiteral("The clipboard could not be written; the text is typed instead."));
        typeText(text);
        clipboard.scheduleRestore();
        return;
    }
    QList<quint16> const held = tolvu::releaseHeldModifierKeys();
    synthesizePasteKeys();
    tolvu::restoreModifierKeys(held);
    platform::thePlatform().waitForPasteToBeServed();
    clipboard.scheduleRestore();
}

void typeText(QString const& text)
{
    int const delayMs = PreferencesManager::instance().delayBetweenKeystrokes();
    for (QChar const unit : text) {
        QList<quint16> const held = tolvu::releaseHeldModifierKeys();
        if (unit == QChar::LineFeed)
            tolvu::synthesizeKeyPress(platform::vk::Return);
        else
            tolvu::synthesizeUnicodeCharacter(unit.unicode());
        tolvu::restoreModifierKeys(held);
        if (delayMs > 0)
            platform::thePlatform().sleep(delayMs);
    }
}
