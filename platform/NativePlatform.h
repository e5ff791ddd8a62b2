#ifndef VARNEL_PLATFORM_NATIVEPLATFORM_H
#define VARNEL_PLATFORM_NATIVEPLATFORM_H

#include "platform/Platform.h"

namespace platform {

/// Creates the back end for the session the program runs in: the X11 one when Qt runs on xcb
/// and it was built, the Win32 one on Windows, otherwise the unavailable stand-in.
std::unique_ptr<Platform> createNativePlatform();

/// True when the program was started as the process that keeps the clipboard content of an
/// instance that ended (see Platform::keepClipboardAfterExit); that process runs nothing else.
bool isClipboardKeeperStart(int argc, char* argv[]);
/// Runs that process; its exit code.
int runClipboardKeeper(int argc, char* argv[]);

} // namespace platform

#endif
