#ifndef VARNEL_PLATFORM_WIN_WINFOREGROUNDWINDOW_H
#define VARNEL_PLATFORM_WIN_WINFOREGROUNDWINDOW_H

#include "platform/PlatformTypes.h"

class QWindow;

namespace platform::win {

/// The window that has the keyboard focus, the program it belongs to, and how a window is brought
/// to the front.
class WinForegroundWindow {
public:
    ForegroundWindowInfo find() const;
    void bringToFront(QWindow* window) const;
    bool activate(quint64 windowId) const;
};

} // namespace platform::win

#endif
