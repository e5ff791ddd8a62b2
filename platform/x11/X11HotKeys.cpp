#include "platform/x11/X11HotKeys.h"
#include "platform/PlatformLog.h"
#include "platform/PlatformTypes.h"
#include "platform/x11/X11Keyboard.h"
#include <QGuiApplication>
#include <memory>
#include <xcb/xcb.h>

namespace platform {

namespace {
struct FreeDeleter {
    void operator()(void* pointer) const { free(pointer); }
};
} // namespace

X11HotKeys::X11HotKeys(X11Keyboard& keyboard)
    : keyboard_(keyboard)
{
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
        connection_ = x11->connection();
        if (connection_)
            root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installNativeEventFilter(this);
}

X11HotKeys::~X11HotKeys()
{
    for (Grab const& grab : std::as_const(grabs_))
        ungrab(grab);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

quint32 X11HotKeys::xModifiers(quint32 hotKeyModifiers) const
{
    X11Keyboard::ModifierMasks const& masks = keyboard_.modifierMasks();
    quint32 result = 0;
    if (hotKeyModifiers & hotkeymod::Alt)
        result |= masks.alt;
    if (hotKeyModifiers & hotkeymod::Control)
        result |= masks.control;
    if (hotKeyModifiers & hotkeymod::Shift)
        result |= masks.shift;
    if (hotKeyModifiers & hotkeymod::Win)
        result |= masks.super;
    return result;
}

QList<quint32> X11HotKeys::lockVariants() const
{
    X11Keyboard::ModifierMasks const& masks = keyboard_.modifierMasks();
    return { 0, masks.lock, masks.numLock, masks.lock | masks.numLock };
}

bool X11HotKeys::registerHotKey(int id, quint32 modifiers, quint32 virtualKey)
{
    unregisterHotKey(id);
    quint32 const keycode = keyboard_.keycodeForVirtualKey(virtualKey);
    if (!connection_ || !keycode)
        return false;
    Grab const wanted { keycode, xModifiers(modifiers), false };
    if (!grab(wanted))
        return false;
    grabs_.insert(id, wanted);
    return true;
}

bool X11HotKeys::grab(Grab const& wanted)
{
    QList<xcb_void_cookie_t> cookies;
    for (quint32 lock : lockVariants()) {
        cookies.append(xcb_grab_key_checked(connection_, 1, root_, quint16(wanted.modifiers | lock),
            xcb_keycode_t(wanted.keycode), XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    bool taken = false;
    for (xcb_void_cookie_t cookie : cookies) {
        std::unique_ptr<xcb_generic_error_t, FreeDeleter> error(xcb_request_check(connection_, cookie));
        taken = taken || error != nullptr;
    }
    if (taken)
        ungrab(wanted); // what we did get is given back: a hot key is registered whole or not at all
    return !taken;
}

void X11HotKeys::ungrab(Grab const& grab)
{
    QList<xcb_void_cookie_t> cookies;
    for (quint32 lock : lockVariants())
        cookies.append(
            xcb_ungrab_key_checked(connection_, xcb_keycode_t(grab.keycode), root_, quint16(grab.modifiers | lock)));
    for (xcb_void_cookie_t cookie : cookies)
        free(xcb_request_check(connection_, cookie));
}

void X11HotKeys::unregisterHotKey(int id)
{
    auto found = grabs_.find(id);
    if (found == grabs_.end())
        return;
    ungrab(*found);
    grabs_.erase(found);
}

bool X11HotKeys::nativeEventFilter(QByteArray const& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || grabs_.isEmpty())
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    quint8 const type = event->response_type & 0x7F;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
    // The release of a hot key that opened one of our windows comes to that window, not to the
    // root: the grab reports events for the client's own windows as usual. Missed, the key would
    // stay down here and its next press would be taken for auto-repeat.
    if (key->root != root_)
        return false;
    if (key->event != root_) {
        if (type == XCB_KEY_RELEASE)
            noteRelease(key->detail, key->time);
        return false;
    }
    X11Keyboard::ModifierMasks const& masks = keyboard_.modifierMasks();
    quint32 const modifiers = key->state & ~(masks.lock | masks.numLock) & 0xFF;
    for (auto it = grabs_.begin(); it != grabs_.end(); ++it) {
        if (it->keycode != key->detail || it->modifiers != modifiers)
            continue;
        // Auto-repeat without detectable repeat sends a release and a press with the same time.
        bool const firstPress = type == XCB_KEY_PRESS && !it->down && key->time != it->releaseTime;
        it->down = type == XCB_KEY_PRESS;
        if (type == XCB_KEY_RELEASE)
            it->releaseTime = key->time;
        if (firstPress && handler_)
            handler_(it.key());
        return true;
    }
    // The release of a hot key often comes with its modifiers already gone.
    if (type == XCB_KEY_RELEASE)
        noteRelease(key->detail, key->time);
    return false;
}

void X11HotKeys::noteRelease(quint32 keycode, quint32 time)
{
    for (Grab& grab : grabs_) {
        if (grab.keycode == keycode) {
            grab.down = false;
            grab.releaseTime = time;
        }
    }
}

} // namespace platform
