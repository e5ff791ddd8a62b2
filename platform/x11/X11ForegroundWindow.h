#ifndef VARNEL_PLATFORM_X11_X11FOREGROUNDWINDOW_H
#define VARNEL_PLATFORM_X11_X11FOREGROUNDWINDOW_H

#include "platform/PlatformTypes.h"
#include <QByteArray>
#include <optional>

namespace platform {

class X11Display;

/// Finds the window the user works in and what the engine wants to know about it: the active
/// window of the window manager (else the window with the input focus), the client window that
/// carries the process id (never a window manager's frame), the executable of that process, the
/// window's class and its rectangle on the screen.
class X11ForegroundWindow {
public:
    explicit X11ForegroundWindow(X11Display& display);

    ForegroundWindowInfo find() const;
    /// The client window in front, without what find() reads about it; 0 when there is none.
    unsigned long clientWindow() const;
    /// Gives `window` (a client window find() gave) the focus: through the window manager when one
    /// runs, else directly. False when the request could not be sent.
    bool activate(unsigned long window) const;

private:
    unsigned long activeWindow() const;
    bool hasWindowManager() const;
    unsigned long clientWindowFor(unsigned long window) const;
    unsigned long clientWindowBelow(unsigned long window, int depth) const;
    bool hasProperty(unsigned long window, unsigned long property) const;
    std::optional<quint32> cardinalProperty(unsigned long window, unsigned long property) const;
    QByteArray className(unsigned long window) const;
    QRect rectangle(unsigned long window) const;

    X11Display& display_;
    unsigned long activeWindowAtom_;
    unsigned long pidAtom_;
    unsigned long wmStateAtom_;
    unsigned long supportingWmCheckAtom_;
};

} // namespace platform

#endif
