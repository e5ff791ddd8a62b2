#ifndef VARNEL_ENGINE_FOREGROUNDAPPLICATION_H
#define VARNEL_ENGINE_FOREGROUNDAPPLICATION_H

#include "platform/PlatformTypes.h"
#include <QString>

/// How long a window that lost the focus to one of the program's own (an input prompt) is waited
/// for to be in front again.
constexpr int kForegroundReturnTimeoutMs = 2000;

/// The file name (without folder) of the executable that owns the foreground window, or an empty
/// string when it cannot be found.
QString foregroundApplicationExeName();
/// True when the foreground window is one of this program's own windows.
bool isOwnWindowInForeground();
/// Waits until `window` is the foreground window again, asking once for it to be activated when it
/// does not come back by itself. True when it is back within kForegroundReturnTimeoutMs, or when
/// there was no window to wait for.
bool waitForForegroundWindow(platform::ForegroundWindowInfo const& window);

#endif
