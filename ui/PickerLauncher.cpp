/*
 * Keeps the one picker window in a function-local static and opens it from a global hot key.
 * pickerWindow() creates the window on first use, and destroyWindow() frees it. registerShortcut()
 * must run before the hot key can open anything. showPicker() records the foreground window and
 * places the picker over it only while the picker is hidden.
 */
#include "ui/PickerLauncher.h"
#include "data/KeyMapping.h"
#include "data/PreferencesManager.h"
#include "engine/ComboManager.h"
#include "engine/EmojiList.h"
#include "platform/Platform.h"
#include "tolvu/GlobalShortcut.h"
#include "tolvu/GlobalShortcutManager.h"
#include "ui/PickerWindow.h"
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <memory>

namespace {

std::unique_ptr<PickerWindow>& heldWindow()
{
    // Function-local, so the pointer starts out null and only pickerWindow() fills it.
    static std::unique_ptr<PickerWindow> window;
    return window;
}

PickerWindow& pickerWindow()
{
    std::unique_ptr<PickerWindow>& window = heldWindow();
    if (!window)
        window = std::make_unique<PickerWindow>(ComboManager::instance().comboListRef(), EmojiList::instance());
    return *window;
}

QRect availableGeometryUnder(QPoint const& cursor)
{
    QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all an empty rectangle comes back, which makes topLeftFor() fall back to
    // the cursor.
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

bool PickerLauncher::registerShortcut()
{
    tolvu::GlobalShortcutManager& manager = tolvu::globalShortcutManager();
    // Every global shortcut is removed, not only the picker's, so calling this again replaces any
    // earlier registration.
    manager.removeAll();
    PreferencesManager const& preferences = PreferencesManager::instance();
    if (!preferences.comboPickerEnabled())
        return true;
    SpShortcut shortcut = preferences.comboPickerShortcut();
    // With no shortcut set in the preferences, the default shortcut is used.
    if (!shortcut)
        shortcut = PreferencesManager::defaultComboPickerShortcut();
    tolvu::GlobalShortcut* const registered
        = manager.create(int(KeyMapping::hotkeyModifiersFromQtModifiers(shortcut->modifiers())),
            int(KeyMapping::instance().virtualKeyFromQtKey(shortcut->key())));
    if (!registered)
        return false;
    // Without a context object: the picker opens inside the hot key's emission.
    QObject::connect(registered, &tolvu::GlobalShortcut::triggered, &PickerLauncher::showPicker);
    return true;
}

void PickerLauncher::showPicker()
{
    PickerWindow& window = pickerWindow();
    // While the picker is already showing, its earlier target and position are kept and the window
    // is only brought forward.
    if (!window.isVisible()) {
        platform::ForegroundWindowInfo const inFront = platform::thePlatform().foregroundWindow();
        window.setTargetWindow(inFront);
        QPoint const cursor = QCursor::pos();
        window.move(topLeftFor(targetRectangle(inFront, cursor), window.size(), cursor));
        window.show();
    }
    platform::thePlatform().bringWindowToFront(window.windowHandle());
    window.activateWindow();
    window.raise();
}

PickerWindow* PickerLauncher::window()
{
    return heldWindow().get();
}

void PickerLauncher::destroyWindow()
{
    heldWindow().reset();
}

bool PickerLauncher::isDesktop(platform::ForegroundWindowInfo const& window)
{
    // The class names of the desktop's own windows; with nothing in front, the desktop is too.
    static QStringList const desktopClasses { QStringLiteral("Progman"), QStringLiteral("WorkerW") };
    return !window.exists || desktopClasses.contains(window.className, Qt::CaseInsensitive);
}

QRect PickerLauncher::targetRectangle(platform::ForegroundWindowInfo const& window, QPoint const& cursor)
{
    return isDesktop(window) ? availableGeometryUnder(cursor) : window.rect;
}

QPoint PickerLauncher::topLeftFor(QRect const& target, QSize const& size, QPoint const& cursor)
{
    if (target.isEmpty())
        return cursor;
    // Centres by halving the free space: a target at (100, 50) of 800×600 and a size of 400×300
    // give (300, 200). A window larger than the target gets a negative offset and overhangs it.
    return { target.left() + (target.width() - size.width()) / 2,
        target.top() + (target.height() - size.height()) / 2 };
}
