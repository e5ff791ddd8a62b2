#ifndef VARNEL_PLATFORM_X11_X11CLIENTPING_H
#define VARNEL_PLATFORM_X11_X11CLIENTPING_H

#include <QByteArray>
#include <QObject>
#include <memory>

class QSocketNotifier;

namespace platform {

class X11Display;

/// Pings a client window with _NET_WM_PING, the message window managers use to find hung clients.
/// A client answers it when it gets to it, after every event it received before, so the answer
/// shows that it has read the keys sent to it so far. Works on a connection of its own, which
/// watches the root window for the answers.
class X11ClientPing : public QObject {
    Q_OBJECT
public:
    /// Null when the display cannot be opened.
    static std::unique_ptr<X11ClientPing> open(QByteArray const& displayName);
    ~X11ClientPing() override;

    /// Pings `window`; false when it does not take part in the protocol (or went away).
    bool send(unsigned long window);
    /// Whether the last ping sent has been answered.
    bool wasAnswered() const { return answered_; }

signals:
    void answered();

private:
    explicit X11ClientPing(std::unique_ptr<X11Display> display);
    bool takesPings(unsigned long window) const;
    bool deliverPing(unsigned long window);
    void readEvents();

    std::unique_ptr<X11Display> display_;
    QSocketNotifier* notifier_ = nullptr;
    unsigned long protocolsAtom_ = 0;
    unsigned long pingAtom_ = 0;
    unsigned long pingedWindow_ = 0;
    long pingId_ = 0;
    bool answered_ = false;
};

} // namespace platform

#endif
