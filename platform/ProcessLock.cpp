#include "platform/ProcessLock.h"
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#if defined(Q_OS_WIN)
#include <string>
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace platform {

ProcessLock::~ProcessLock()
{
    release();
}

#if defined(Q_OS_WIN)

ProcessLock::Result ProcessLock::tryLock(QString const& path)
{
    release();
    // "Local\" keeps the name in this logon session: other sessions and users cannot reach it.
    std::wstring const name = (QStringLiteral("Local\\") + QFileInfo(path).fileName()).toStdWString();
    HANDLE const mutex = ::CreateMutexW(nullptr, TRUE, name.c_str());
    DWORD const error = ::GetLastError();
    if (!mutex) {
        errorText_ = QStringLiteral("CreateMutexW failed with error %1").arg(error);
        return error == ERROR_ACCESS_DENIED ? Result::HeldElsewhere : Result::Failed;
    }
    if (error == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(mutex);
        return Result::HeldElsewhere;
    }
    handle_ = mutex;
    return Result::Acquired;
}

void ProcessLock::release()
{
    if (handle_) {
        ::ReleaseMutex(static_cast<HANDLE>(handle_));
        ::CloseHandle(static_cast<HANDLE>(handle_));
    }
    handle_ = nullptr;
}

#else

ProcessLock::Result ProcessLock::tryLock(QString const& path)
{
    release();
    QByteArray const nativePath = QFile::encodeName(path);
    int const descriptor = ::open(nativePath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        errorText_ = QStringLiteral("Could not open %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return Result::Failed;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        int const error = errno;
        ::close(descriptor);
        if (error == EWOULDBLOCK)
            return Result::HeldElsewhere;
        errorText_ = QStringLiteral("Could not lock %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
        return Result::Failed;
    }
    descriptor_ = descriptor;
    return Result::Acquired;
}

void ProcessLock::release()
{
    if (descriptor_ >= 0)
        ::close(descriptor_); // closing the last descriptor releases the lock
    descriptor_ = -1;
}

#endif

} // namespace platform
