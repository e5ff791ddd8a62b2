#include "platform/UserIdentity.h"
#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace platform {

QString currentUserIdentity()
{
#if defined(Q_OS_UNIX)
    return QString::number(qulonglong(::getuid()));
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

QString currentSessionIdentity()
{
#if defined(Q_OS_WIN)
    DWORD session = 0;
    return ::ProcessIdToSessionId(::GetCurrentProcessId(), &session) ? QString::number(session) : QString();
#else
    QString const wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    return wayland.isEmpty() ? qEnvironmentVariable("DISPLAY") : wayland;
#endif
}

bool isOwnedByCurrentUser(QString const& path)
{
#if defined(Q_OS_UNIX)
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && status.st_uid == ::geteuid();
#else
    Q_UNUSED(path);
    return true;
#endif
}

} // namespace platform
