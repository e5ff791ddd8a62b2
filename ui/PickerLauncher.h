#ifndef VARNEL_UI_PICKERLAUNCHER_H
#define VARNEL_UI_PICKERLAUNCHER_H

#include "platform/PlatformTypes.h"
#include <QPoint>
#include <QRect>
#include <QSize>

class PickerWindow;

/// Opens the picker window from its global shortcut: registers the shortcut as the preferences
/// say, creates the window on first use and places it over the window in front (or in the middle of
/// the screen under the pointer when the desktop is in front).
class PickerLauncher {
public:
    /// Registers the picker's global shortcut again (all global shortcuts are removed first). True
    /// when the picker is switched off or its shortcut was registered; false when the system refused
    /// the shortcut (another program holds it, say).
    static bool registerShortcut();
    /// Shows the picker for the window in front now.
    static void showPicker();
    /// The window, once it was shown; null before.
    static PickerWindow* window();
    /// Destroys the window; it must go before the application object.
    static void destroyWindow();

    /// Whether `window` stands for the desktop rather than an application window.
    static bool isDesktop(platform::ForegroundWindowInfo const& window);
    /// Where the picker is centred: the rectangle of the window in front, or the available area of
    /// the screen under `cursor` (of the primary screen when none is) when the desktop is in front.
    static QRect targetRectangle(platform::ForegroundWindowInfo const& window, QPoint const& cursor);
    /// The top-left corner that centres a window of `size` in `target`, or `cursor` without target.
    static QPoint topLeftFor(QRect const& target, QSize const& size, QPoint const& cursor);
};

#endif
