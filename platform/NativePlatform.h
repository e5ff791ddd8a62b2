#ifndef VARNEL_PLATFORM_NATIVEPLATFORM_H
#define VARNEL_PLATFORM_NATIVEPLATFORM_H

#include "platform/Platform.h"

namespace platform {

/// Creates the back end for the session the program runs in: the X11 one when Qt runs on xcb
/// and it was built, the Win32 one on Windows, otherwise the unavailable stand-in.
std::unique_ptr<Platform> createNativePlatform();

} // namespace platform

#endif
