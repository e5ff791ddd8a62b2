#include "tolvu/AtomicFileSave.h"
#include "platform/UserIdentity.h"
#include "tolvu/OwnerOnlyAccess.h"
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace tolvu {

namespace {

qint64 freeSpaceForTesting = -1;

bool exceedsFreeSpaceForTesting(QSaveFile const& file)
{
    return freeSpaceForTesting >= 0 && file.size() > freeSpaceForTesting;
}

/// The file's buffer reaches the disk here, not in commit(): a small file sits whole in that buffer,
/// and commit() renames the new file over the old one even when the flush fails (a full disk).
bool reachedTheDisk(QSaveFile& file)
{
    return file.flush() && file.error() == QFileDevice::NoError && !exceedsFreeSpaceForTesting(file);
}

AtomicFileSave::Result failure(AtomicFileSave::Outcome outcome, QString const& what, QSaveFile const& file)
{
    QString const reason
        = exceedsFreeSpaceForTesting(file) ? QStringLiteral("No space left on device") : file.errorString();
    return { outcome,
        QStringLiteral("Could not %1 '%2': %3").arg(what, QDir::toNativeSeparators(file.fileName()), reason) };
}

/// Whether the save would put a file of this user's in place of another user's: at `path`, or where a
/// link at `path` points (the save replaces the file the link points to).
bool replacesAnotherUsersFile(QString const& path)
{
    QFileInfo const file(path);
    if (file.isSymLink() && !platform::isOwnedByCurrentUser(path))
        return true;
    return file.exists() && !platform::isOwnedByCurrentUser(file.isSymLink() ? file.canonicalFilePath() : path);
}

} // namespace

void AtomicFileSave::setFreeSpaceForTesting(qint64 bytes)
{
    freeSpaceForTesting = bytes;
}

AtomicFileSave::Result AtomicFileSave::save(QString const& path, QByteArray const& bytes, Options options)
{
    return save(
        path, [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); }, options);
}

AtomicFileSave::Result AtomicFileSave::save(QString const& path, ContentWriter const& writeContent, Options options)
{
    if (replacesAnotherUsersFile(path))
        return {
            Outcome::NotOpened,
            QStringLiteral("'%1' belongs to another user, so it is not replaced.").arg(QDir::toNativeSeparators(path))
        };
    QSaveFile file(path);
    // Writing in place when the folder takes no new file would lose the old content on failure.
    file.setDirectWriteFallback(false);
    QIODevice::OpenMode const mode
        = options.testFlag(Text) ? QIODevice::WriteOnly | QIODevice::Text : QIODevice::OpenMode(QIODevice::WriteOnly);
    if (!file.open(mode))
        return failure(Outcome::NotOpened, QStringLiteral("open for writing"), file);
    // Through the descriptor of the new file, which only this process has seen yet.
    if (options.testFlag(OwnerOnly))
        restrictToOwner(file);
    if (!writeContent(file) || !reachedTheDisk(file)) {
        Result const result = failure(Outcome::NotWritten, QStringLiteral("write"), file);
        file.cancelWriting();
        return result;
    }
    if (!file.commit())
        return failure(Outcome::NotWritten, QStringLiteral("save"), file);
    return {};
}

} // namespace tolvu
