#include "platform/x11/X11ClientPing.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11ErrorTrap.h"
#include <QSocketNotifier>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>

namespace platform {

namespace {
/// Ping ids of our own: a window manager that sees the answers matches them against its own pings.
constexpr long kFirstPingId = 0x56000000;
} // namespace

std::unique_ptr<X11ClientPing> X11ClientPing::open(QByteArray const& displayName)
{
    std::unique_ptr<X11Display> display = X11Display::open(displayName);
    if (!display)
        return nullptr;
    return std::unique_ptr<X11ClientPing>(new X11ClientPing(std::move(display)));
}

X11ClientPing::X11ClientPing(std::unique_ptr<X11Display> display)
    : display_(std::move(display))
    , pingId_(kFirstPingId)
{
    Display* const x = display_->get();
    protocolsAtom_ = XInternAtom(x, "WM_PROTOCOLS", False);
    pingAtom_ = XInternAtom(x, "_NET_WM_PING", False);
    // Clients send their answer to the root window, GTK for its substructure's listeners, Qt for
    // its structure's: both are open to any client (the redirect the answers also go to is not).
    XSelectInput(x, DefaultRootWindow(x), StructureNotifyMask | SubstructureNotifyMask);
    XFlush(x);
    notifier_ = new QSocketNotifier(display_->socketDescriptor(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &X11ClientPing::readEvents);
}

X11ClientPing::~X11ClientPing() = default;

bool X11ClientPing::takesPings(unsigned long window) const
{
    Atom* protocols = nullptr;
    int count = 0;
    if (!XGetWMProtocols(display_->get(), window, &protocols, &count))
        return false;
    bool const takes = std::find(protocols, protocols + count, Atom(pingAtom_)) != protocols + count;
    XFree(protocols);
    return takes;
}

bool X11ClientPing::send(unsigned long window)
{
    answered_ = false;
    pingedWindow_ = 0;
    if (!window || !deliverPing(window))
        return false;
    pingedWindow_ = window;
    // A quick answer may already sit in Xlib's queue (read by the error check's round trip),
    // where the socket notifier never sees it.
    readEvents();
    return true;
}

bool X11ClientPing::deliverPing(unsigned long window)
{
    X11ErrorTrap trap(display_->get(), QStringLiteral("pinging the window in front"));
    if (!takesPings(window))
        return false;
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocolsAtom_;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(pingAtom_);
    event.xclient.data.l[1] = ++pingId_;
    event.xclient.data.l[2] = long(window);
    XSendEvent(display_->get(), window, False, NoEventMask, &event);
    return !trap.failed();
}

void X11ClientPing::readEvents()
{
    Display* const x = display_->get();
    bool answeredNow = false;
    while (XPending(x) > 0) {
        XEvent event;
        XNextEvent(x, &event);
        if (event.type != ClientMessage || event.xclient.message_type != protocolsAtom_)
            continue;
        XClientMessageEvent const& message = event.xclient;
        if (pingedWindow_ && Atom(message.data.l[0]) == pingAtom_ && message.data.l[1] == pingId_
            && (unsigned long)(message.data.l[2]) == pingedWindow_)
            answeredNow = true;
    }
    if (answeredNow && !answered_) {
        answered_ = true;
        emit answered();
    }
}

} // namespace platform
