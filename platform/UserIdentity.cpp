#include "platform/UserIdentity.h"
#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>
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
