#ifndef VARNEL_PLATFORM_PROCESSLOCK_H
#define VARNEL_PLATFORM_PROCESSLOCK_H

#include <QByteArray>
#include <QString>

namespace platform {

/// An exclusive lock that the operating system takes back when the process ends, however it ends, so
/// that a killed holder never leaves it behind. On Unix it is an advisory lock on a file (which should
/// lie in a folder only the user can reach, and which is removed on release); on Windows a named mutex
/// in the session's own namespace, named after the lock file's whole path.
class ProcessLock {
public:
    enum class Result {
        Acquired,
        HeldElsewhere, ///< another process holds the lock
        Failed, ///< the lock could not be tried at all; see errorText()
    };

    ProcessLock() = default;
    ~ProcessLock();
    ProcessLock(ProcessLock const&) = delete;
    ProcessLock& operator=(ProcessLock const&) = delete;

    /// `path` is the lock file on Unix; on Windows it names the mutex. A lock held before is released
    /// first. Failed when the file cannot be opened or created (a link, a folder, no permission).
    Result tryLock(QString const& path);
    QString const& errorText() const { return errorText_; }

private:
    void release();

    QString errorText_;
    void* handle_ = nullptr; ///< Windows: the mutex
    int descriptor_ = -1; ///< Unix: the open lock file
    QByteArray lockedPath_; ///< Unix: its path, removed on release
};

} // namespace platform

#endif
