#ifndef VARNEL_ENGINE_FOREGROUNDAPPLICATION_H
#define VARNEL_ENGINE_FOREGROUNDAPPLICATION_H

#include <QString>

/// The file name (without folder) of the executable that owns the foreground window, or an empty
/// string when it cannot be found.
QString foregroundApplicationExeName();
/// True when the foreground window is one of this program's own windows.
bool isOwnWindowInForeground();

#endif
