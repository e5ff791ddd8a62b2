/*
 * Wraps one Xlib display connection. open() makes it or returns null after a warning, the
 * destructor closes it, and the accessors reach the socket and the XCB connection that Xlib uses
 * underneath.
 */
#include "platform/x11/X11Display.h"
#include "platform/PlatformLog.h"
#include <QString>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace platform {

std::unique_ptr<X11Display> X11Display::open(QByteArray const& displayName)
{
    // An empty name passes null so that Xlib reads DISPLAY, which is why the warning then shows
    // that variable's value.
    Display* display = XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData());
    if (!display) {
        platformWarning(QStringLiteral("Could not open a connection to the X display '%1'.")
                            .arg(QString::fromLocal8Bit(displayName.isEmpty() ? qgetenv("DISPLAY") : displayName)));
        return nullptr;
    }
    return std::unique_ptr<X11Display>(new X11Display(display));
}

X11Display::X11Display(_XDisplay* display)
    : display_(display)
{
}

X11Display::~X11Display()
{
    XCloseDisplay(display_);
}

xcb_connection_t* X11Display::xcbConnection() const
{
    return XGetXCBConnection(display_);
}

int X11Display::socketDescriptor() const
{
    return ConnectionNumber(display_);
}

quint32 X11Display::resourceIdBase() const
{
    return xcb_get_setup(xcbConnection())->resource_id_base;
}

void X11Display::sync() const
{
    // False keeps queued events; only the output is flushed and answered.
    XSync(display_, False);
}

} // namespace platform
