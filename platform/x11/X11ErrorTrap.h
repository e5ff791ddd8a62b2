#ifndef VARNEL_PLATFORM_X11_X11ERRORTRAP_H
#define VARNEL_PLATFORM_X11_X11ERRORTRAP_H

#include <QString>

struct _XDisplay;

namespace platform {

/// Catches the Xlib errors of a stretch of code. While it lives, an X error (a window that went
/// away, a key another client holds) is recorded instead of reaching the default handler, which
/// would end the process; the previous handler is put back on destruction. Traps nest. Errors
/// nobody asked about are reported as platform warnings.
class X11ErrorTrap {
public:
    /// `Collect` keeps the errors for failed(); `Report` reports each at once (the back end keeps
    /// one of these for its whole life, so that no stray error can end the process).
    enum class Mode { Collect, Report };
    X11ErrorTrap(_XDisplay* display, QString context, Mode mode = Mode::Collect);
    ~X11ErrorTrap();
    X11ErrorTrap(X11ErrorTrap const&) = delete;
    X11ErrorTrap& operator=(X11ErrorTrap const&) = delete;

    /// Waits for the server to answer everything sent so far and tells whether any of it failed;
    /// the errors counted are then taken (not reported again).
    bool failed();
    /// The X error code of the last error caught (0 for none).
    int lastErrorCode() const { return lastErrorCode_; }

    /// Called by the installed error handler for an error on any connection.
    void record(int errorCode, QString const& description);

private:
    using AnyHandler = void (*)();

    _XDisplay* display_;
    QString context_;
    Mode mode_;
    X11ErrorTrap* outer_;
    AnyHandler previousHandler_ = nullptr;
    int errorCount_ = 0;
    int lastErrorCode_ = 0;
    QString lastDescription_;
};

} // namespace platform

#endif
