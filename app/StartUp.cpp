#include "app/StartUp.h"
#include "app/AppPaths.h"
#include "platform/NativePlatform.h"
#include "platform/PlatformLog.h"
#include "platform/UnavailablePlatform.h"
#include "tolvu/DebugLog.h"
#include <QApplication>

int runVarnel(int argc, char* argv[])
{
    QApplication app(argc, argv);
    applyApplicationIdentity();
    QApplication::setQuitOnLastWindowClosed(false);
    platform::setPlatformWarningSink([](QString const& message) { debugLog().addWarning(message); });
    platform::installPlatform(platform::createNativePlatform());
    ensureFolderExists(appDataDir());
    debugLog().enableLogFile(logFilePath());
    debugLog().addInfo(QStringLiteral("%1 started.").arg(QString::fromLatin1(kApplicationName)));
    debugLog().addInfo(QStringLiteral("Build info: %1").arg(buildInfo()));
    if (!platform::thePlatform().canCaptureInput())
        debugLog().addWarning(QStringLiteral("Typing cannot be watched in this session (the desktop is not an X11 "
                                             "session with the RECORD and XTEST extensions), so no combo will be "
                                             "substituted."));
    int const code = app.exec();
    debugLog().addInfo(QStringLiteral("Application exited with return code %1").arg(code));
    // The native back end holds windows, notifiers and X connections that must go before the
    // application object; whatever still reaches for the platform at exit finds an inert one.
    platform::installPlatform(std::make_unique<platform::UnavailablePlatform>());
    platform::setPlatformWarningSink(nullptr);
    return code;
}
