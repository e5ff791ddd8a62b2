#include "engine/ForegroundApplication.h"
#include "platform/Platform.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString foregroundApplicationExeName()
{
    platform::ForegroundWindowInfo const window = platform::thePlatform().foregroundWindow();
    if (!window.exists || window.executablePath.isEmpty())
        return QString();
    return QFileInfo(QDir::fromNativeSeparators(window.executablePath)).fileName();
}

bool isOwnWindowInForeground()
{
    platform::ForegroundWindowInfo const window = platform::thePlatform().foregroundWindow();
    return window.exists && window.processId == QCoreApplication::applicationPid();
}
