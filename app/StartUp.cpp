#include "app/StartUp.h"
#include "app/AppPaths.h"
#include "platform/NativePlatform.h"
#include "tolvu/DebugLog.h"
#include <QApplication>

int runVarnel(int argc, char* argv[])
{
    QApplication app(argc, argv);
    applyApplicationIdentity();
    QApplication::setQuitOnLastWindowClosed(false);
    platform::installPlatform(platform::createNativePlatform());
    ensureFolderExists(appDataDir());
    debugLog().enableLogFile(logFilePath());
    debugLog().addInfo(QStringLiteral("%1 started.").arg(QString::fromLatin1(kApplicationName)));
    debugLog().addInfo(QStringLiteral("Build info: %1").arg(buildInfo()));
    int const code = app.exec();
    debugLog().addInfo(QStringLiteral("Application exited with return code %1").arg(code));
    return code;
}
