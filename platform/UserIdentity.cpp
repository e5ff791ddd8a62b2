#include "platform/UserIdentity.h"
#include <QtGlobal>

#if defined(Q_OS_UNIX)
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

} // namespace platform
