#ifndef VARNEL_TESTS_SUPPORT_FULLFILESYSTEM_H
#define VARNEL_TESTS_SUPPORT_FULLFILESYSTEM_H

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

/// A real file system with no room left: a small tmpfs mounted on a private folder and filled up, so
/// that writes fail the way they fail on a full disk (in write() or only when the buffer is flushed).
/// Mounting needs the right to mount; isReady() tells whether the machine gave it. Unmounted when
/// destroyed.
class FullFileSystem {
public:
    FullFileSystem();
    ~FullFileSystem();
    FullFileSystem(FullFileSystem const&) = delete;
    FullFileSystem& operator=(FullFileSystem const&) = delete;

    bool isReady() const { return mounted_; }
    QString path() const { return mountPoint_.path(); }
    /// Writes a filler file until the file system takes no more bytes; true when it is full.
    bool fill();
    /// Frees the room the filler took.
    void makeRoom();

private:
    QTemporaryDir mountPoint_;
    bool mounted_ = false;
};

} // namespace testsupport

#endif
