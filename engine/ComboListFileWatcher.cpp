/*
 * Watches one file and its folder with a QFileSystemWatcher. Each event restarts a settle timer,
 * and once events stop for kSettleMs, the file's existence, size and modification time are
 * compared with the state last recorded by rememberFileState(). changedOnDisk is emitted only when
 * they differ. While any Hold exists, the change is marked as waiting, and it is checked again
 * when the last Hold is released.
 */
#include "engine/ComboListFileWatcher.h"
#include <QCoreApplication>
#include <QFileInfo>

ComboListFileWatcher::Hold::Hold(ComboListFileWatcher* watcher)
    : watcher_(watcher)
{
    if (watcher_)
        watcher_->addHold();
}

ComboListFileWatcher::Hold::~Hold()
{
    // QPointer turns null once the watcher is destroyed, so a Hold that outlives it releases
    // nothing.
    if (watcher_)
        watcher_->releaseHold();
}

ComboListFileWatcher::ComboListFileWatcher(QObject* parent)
    : QObject(parent)
    , watcher_(new QFileSystemWatcher(QCoreApplication::instance()))
{
    settleTimer_.setSingleShot(true);
    settleTimer_.setInterval(kSettleMs);
    connect(&settleTimer_, &QTimer::timeout, this, &ComboListFileWatcher::onSettled);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &ComboListFileWatcher::onFileSystemEvent);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &ComboListFileWatcher::onFileSystemEvent);
}

ComboListFileWatcher::~ComboListFileWatcher()
{
    // The pointer is null when the application object already deleted the system watcher, and
    // deleting null does nothing.
    delete watcher_.data();
}

void ComboListFileWatcher::watch(QString const& filePath)
{
    filePath_ = filePath;
    // With the system watcher gone, only the known state is updated, and no events arrive any
    // more.
    if (!watcher_) {
        rememberFileState();
        return;
    }
    // Earlier paths are removed first, so only the new file and its folder are watched.
    if (!watcher_->files().isEmpty())
        watcher_->removePaths(watcher_->files());
    if (!watcher_->directories().isEmpty())
        watcher_->removePaths(watcher_->directories());
    // Saves replace the file by renaming a new one over it, which ends a watch on the file itself:
    // the folder's watch sees the replacement, and the file's watch is renewed on every event.
    watcher_->addPath(QFileInfo(filePath).absolutePath());
    if (QFileInfo::exists(filePath))
        watcher_->addPath(filePath);
    rememberFileState();
}

void ComboListFileWatcher::rememberFileState()
{
    knownState_ = currentState();
    changeWaiting_ = false;
}

ComboListFileWatcher::FileState ComboListFileWatcher::currentState() const
{
    QFileInfo const info(filePath_);
    if (!info.exists())
        return {};
    // A missing file gives a default state. Two checks of a file that is still missing therefore
    // compare equal and announce nothing.
    return { true, info.size(), info.lastModified() };
}

void ComboListFileWatcher::onFileSystemEvent()
{
    // A file replaced by a rename drops out of files(), so it is added again here, on folder
    // events too.
    if (watcher_ && QFileInfo::exists(filePath_) && !watcher_->files().contains(filePath_))
        watcher_->addPath(filePath_);
    // Each event restarts the timer. Writes arriving 100 ms apart therefore give one check, 500 ms
    // after the last write.
    settleTimer_.start();
}

void ComboListFileWatcher::onSettled()
{
    // The program's own saves call rememberFileState() first, so they match knownState_ and stop
    // here.
    if (filePath_.isEmpty() || currentState() == knownState_)
        return;
    changeWaiting_ = true;
    if (isHeld())
        return;
    changeWaiting_ = false;
    emit changedOnDisk(filePath_);
}

void ComboListFileWatcher::releaseHold()
{
    --holdCount_;
    // A change that arrived while held is compared again with the file as it is now. A file
    // changed back in the meantime therefore emits nothing.
    if (!isHeld() && changeWaiting_)
        onSettled();
}
