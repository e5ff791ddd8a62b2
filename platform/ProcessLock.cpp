#include "platform/ProcessLock.h"
#include <QCryptographicHash>
#include <QDir>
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
#include <sys/stat.h>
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
    // "Local\" keeps the name in this logon session: other sessions and users cannot reach it. The
    // name stands for the whole path (case ignored, as the file system does), so each folder has a
    // lock of its own.
    QByteArray const pathDigest = QCryptographicHash::hash(
        QDir::cleanPath(QFileInfo(path).absoluteFilePath()).toLower().toUtf8(), QCryptographicHash::Sha256)
                                      .toHex()
                                      .left(32);
    std::wstring const name = (QStringLiteral("Local\\VarnelLock_") + QString::fromLatin1(pathDigest)).toStdWString();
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

namespace {

/// Whether `path` still names the file open as `descriptor`: the holder before may have removed it
/// between our open and our lock, and a lock on a removed file keeps nobody out.
bool namesOpenFile(QByteArray const& path, int descriptor)
{
    struct stat opened { };
    struct stat named { };
    return ::fstat(descriptor, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}

int const kMaxAttempts = 5;

QString systemError(QString const& what, QString const& path, int error)
{
    return QStringLiteral("%1 %2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(error)));
}

/// Opens the file at `path` (created for the owner only when missing) and locks it without waiting.
ProcessLock::Result openLocked(QString const& path, int& descriptor, QString& errorText)
{
    descriptor = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        errorText = systemError(QStringLiteral("Could not open"), path, errno);
        return ProcessLock::Result::Failed;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        return ProcessLock::Result::Acquired;
    int const error = errno;
    ::close(descriptor);
    descriptor = -1;
    if (error == EWOULDBLOCK)
        return ProcessLock::Result::HeldElsewhere;
    errorText = systemError(QStringLiteral("Could not lock"), path, error);
    return ProcessLock::Result::Failed;
}

} // namespace

ProcessLock::Result ProcessLock::tryLock(QString const& path)
{
    release();
    QByteArray const nativePath = QFile::encodeName(path);
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        Result const result = openLocked(path, descriptor_, errorText_);
        if (result != Result::Acquired)
            return result;
        if (namesOpenFile(nativePath, descriptor_)) {
            lockedPath_ = nativePath;
            return Result::Acquired;
        }
        ::close(descriptor_);
        descriptor_ = -1;
    }
    errorText_ = QStringLiteral("The lock file %1 kept being replaced").arg(path);
    return Result::Failed;
}

// The file goes while still locked, so that no one can lock it in between; tryLock() checks that
// the file it locked is still there.
void ProcessLock::release()
{
    if (descriptor_ >= 0) {
        ::unlink(lockedPath_.constData());
        ::close(descriptor_);
    }
    descriptor_ = -1;
    lockedPath_.clear();
}

#endif

} // namespace platform
