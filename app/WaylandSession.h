#ifndef VARNEL_APP_WAYLANDSESSION_H
#define VARNEL_APP_WAYLANDSESSION_H

#include <QCoreApplication>
#include <QString>

/// What Varnel can do in a Wayland session. Wayland keeps typing and input synthesis from ordinary
/// programs, so Varnel runs as a client of XWayland when there is one: it then watches and types
/// into the programs that run under XWayland, and nothing else. The user is told once.
class WaylandSession {
    Q_DECLARE_TR_FUNCTIONS(WaylandSession)
public:
    static bool isWaylandSession();
    /// Before the application object exists: asks Qt for its X11 platform in a Wayland session with
    /// an X display, unless the user chose a platform.
    static void preferXWayland();
    /// After the platform is chosen: logs what works in a Wayland session at every start, and tells
    /// the user in a message box the first time.
    static void tellUser();
    /// The box's text for a session where Varnel runs under XWayland or not at all.
    static QString noticeText(bool runsUnderXWayland);
};

#endif
