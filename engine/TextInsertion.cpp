#include "engine/TextInsertion.h"
#include "data/PreferencesManager.h"
#include "engine/ClipboardManager.h"
#include "engine/ForegroundApplication.h"
#include "engine/SensitiveApplicationManager.h"
#include "platform/Platform.h"
#include "tolvu/DebugLog.h"
#include "tolvu/KeystrokeSynthesis.h"
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace {

/// Puts the user's clipboard content back once the pastes of a substitution are over. While it
/// runs, the backup of the first paste is still waiting, so later pastes must not replace it with
/// the text that the program itself put on the clipboard.
QTimer& clipboardRestoreTimer()
{
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(kClipboardRestoreDelayMs);
        QObject::connect(timer, &QTimer::timeout, [] { ClipboardManager::instance().restoreClipboard(); });
    }
    return *timer;
}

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
    QTimer& restoreTimer = clipboardRestoreTimer();
    if (!restoreTimer.isActive())
        clipboard.backupClipboard();
    if (!clipboard.setText(text)) {
        // The paste keys would insert whatever the clipboard holds: type the text instead.
        debugLog().addWarning(QStringLiteral("The clipboard could not be written; the text is typed instead."));
        typeText(text);
        restoreTimer.start();
        return;
    }
    QList<quint16> const held = tolvu::releaseHeldModifierKeys();
    synthesizePasteKeys();
    tolvu::restoreModifierKeys(held);
    platform::thePlatform().waitForPasteToBeServed();
    restoreTimer.start();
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
