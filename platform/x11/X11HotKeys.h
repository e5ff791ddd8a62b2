#ifndef VARNEL_PLATFORM_X11_X11HOTKEYS_H
#define VARNEL_PLATFORM_X11_X11HOTKEYS_H

#include <QAbstractNativeEventFilter>
#include <QMap>
#include <functional>

struct xcb_connection_t;

namespace platform {

class X11Keyboard;

/// System-wide hot keys: passive grabs of a key on the root window, made on Qt's own connection so
/// that the key presses arrive through Qt's event dispatch, where a native event filter picks them
/// up. Each hot key is grabbed four times, with and without Caps Lock and Num Lock, because X
/// matches the lock modifiers too. A key another client already grabbed cannot be registered.
/// Holding a hot key down reports it once.
class X11HotKeys : public QAbstractNativeEventFilter {
public:
    using Handler = std::function<void(int id)>;

    explicit X11HotKeys(X11Keyboard& keyboard);
    ~X11HotKeys() override;
    X11HotKeys(X11HotKeys const&) = delete;
    X11HotKeys& operator=(X11HotKeys const&) = delete;

    bool registerHotKey(int id, quint32 modifiers, quint32 virtualKey);
    void unregisterHotKey(int id);
    void setHandler(Handler handler) { handler_ = std::move(handler); }

    bool nativeEventFilter(QByteArray const& eventType, void* message, qintptr* result) override;

private:
    struct Grab {
        quint32 keycode = 0;
        quint32 modifiers = 0; ///< X modifier mask
        bool down = false;
        quint32 releaseTime = 0; ///< server time of the last release, to tell auto-repeat apart
    };
    quint32 xModifiers(quint32 hotKeyModifiers) const;
    QList<quint32> lockVariants() const;
    bool grab(Grab const& grab);
    void ungrab(Grab const& grab);
    /// `keycode` went up at server time `time`, whatever modifiers were held then.
    void noteRelease(quint32 keycode, quint32 time);

    X11Keyboard& keyboard_;
    xcb_connection_t* connection_ = nullptr;
    quint32 root_ = 0;
    QMap<int, Grab> grabs_;
    Handler handler_;
};

} // namespace platform

#endif
