/*
 * Chooses the operating-system back end at start-up and routes the separate clipboard keeper
 * process, each branch compiled in only when its back end was built.
 */
#include "platform/NativePlatform.h"
#include "platform/UnavailablePlatform.h"
#include <QGuiApplication>

#if defined(VARNEL_HAVE_X11_PLATFORM)
#include "platform/x11/X11ClipboardKeeper.h"
#include "platform/x11/X11Platform.h"
#endif
#if defined(VARNEL_HAVE_WIN_PLATFORM)
#include "platform/win/WinPlatform.h"
#endif

namespace platform {

std::unique_ptr<Platform> createNativePlatform()
{
#if defined(VARNEL_HAVE_WIN_PLATFORM)
    // A Windows build always uses the Win32 back end, without looking at the session.
    return std::make_unique<WinPlatform>();
#else
#if defined(VARNEL_HAVE_X11_PLATFORM)
    // X11 is tried only when Qt runs on its xcb plugin; a null from create() falls through to the
    // unavailable back end.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (std::unique_ptr<Platform> x11 = X11Platform::create())
            return x11;
    }
#endif
    return std::make_unique<UnavailablePlatform>();
#endif
}

bool isClipboardKeeperStart(int argc, char* argv[])
{
#if defined(VARNEL_HAVE_X11_PLATFORM)
    // Only a start with exactly one argument, equal to the keeper option, counts.
    return argc == 2 && qstrcmp(argv[1], X11ClipboardKeeper::kOption) == 0;
#else
    Q_UNUSED(argc)
    Q_UNUSED(argv)
    return false;
#endif
}

int runClipboardKeeper(int argc, char* argv[])
{
#if defined(VARNEL_HAVE_X11_PLATFORM)
    return X11ClipboardKeeper::serve(argc, argv);
#else
    // Without X11 there is no keeper to run, so the process exits with 1.
    Q_UNUSED(argc)
    Q_UNUSED(argv)
    return 1;
#endif
}

} // namespace platform
