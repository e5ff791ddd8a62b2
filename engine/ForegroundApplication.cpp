#include "engine/ForegroundApplication.h"
#include "platform/Platform.h"
#include "tolvu/DebugLog.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kForegroundPollMs = 20;
/// A window manager gives the focus back on its own when a window closes; without one, or when it
/// chose another window, the window is asked for after this long.
constexpr int kActivationRequestAfterMs = 200;

bool isOwnWindow(platform::ForegroundWindowInfo const& window)
{
    return window.exists && window.processId == QCoreApplication::applicationPid();
}

bool isInForeground(platform::ForegroundWindowInfo const& window)
{
    platform::ForegroundWindowInfo const current = platform::thePlatform().foregroundWindow();
    return current.exists && current.windowId == window.windowId;
}

} // namespace

QString foregroundApplicationExeName()
{
    platform::ForegroundWindowInfo const window = platform::thePlatform().foregroundWindow();
    if (!window.exists || window.executablePath.isEmpty())
        return QString();
    return QFileInfo(QDir::fromNativeSeparators(window.executablePath)).fileName();
}

bool isOwnWindowInForeground()
{
    return isOwnWindow(platform::thePlatform().foregroundWindow());
}

bool waitForForegroundWindow(platform::ForegroundWindowInfo const& window)
{
    // An own window (the picker, say) is not typed into: the window behind it gets the focus.
    if (!window.exists || isOwnWindow(window))
        return true;
    platform::Platform& system = platform::thePlatform();
    bool activationRequested = false;
    for (int waitedMs = 0; !isInForeground(window); waitedMs += kForegroundPollMs) {
        if (waitedMs >= kForegroundReturnTimeoutMs)
            return false;
        if (!activationRequested && waitedMs >= kActivationRequestAfterMs) {
            activationRequested = true;
            if (!system.activateWindow(window.windowId))
                debugLog().addWarning(QStringLiteral("Could not ask for the focus to go back to the window in front."));
        }
        system.sleep(kForegroundPollMs);
    }
    return true;
}
