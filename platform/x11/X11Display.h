#ifndef VARNEL_PLATFORM_X11_X11DISPLAY_H
#define VARNEL_PLATFORM_X11_X11DISPLAY_H

#include <QByteArray>
#include <QtGlobal>
#include <memory>

struct _XDisplay;
struct xcb_connection_t;

namespace platform {

/// One Xlib connection to the X server, closed when the object goes. The back end keeps several
/// (one per job: control, recorded data, synthesis) so that a blocking request on one never holds
/// up another.
class X11Display {
public:
    /// Opens a connection to `displayName` (the DISPLAY variable when empty); null when it fails.
    static std::unique_ptr<X11Display> open(QByteArray const& displayName = QByteArray());
    ~X11Display();
    X11Display(X11Display const&) = delete;
    X11Display& operator=(X11Display const&) = delete;

    _XDisplay* get() const { return display_; }
    xcb_connection_t* xcbConnection() const;
    int socketDescriptor() const;
    /// The base of the resource ids the server gave this connection; the RECORD extension reports
    /// a request's sender by it.
    quint32 resourceIdBase() const;
    /// Sends everything buffered and waits until the server has processed it.
    void sync() const;

private:
    explicit X11Display(_XDisplay* display);
    _XDisplay* display_;
};

} // namespace platform

#endif
