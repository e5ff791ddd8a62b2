#include "tolvu/AtomicFileSave.h"
#include "tolvu/OwnerOnlyAccess.h"
#include <QDir>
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
    QSaveFile file(path);
    // Writing in place when the folder takes no new file would lose the old content on failure.
    file.setDirectWriteFallback(false);
    QIODevice::OpenMode const mode
        = options.testFlag(Text) ? QIODevice::WriteOnly | QIODevice::Text : QIODevice::OpenMode(QIODevice::WriteOnly);
    if (!file.open(mode))
        return failure(Outcome::NotOpened, QStringLiteral("open for writing"), file);
    if (!writeContent(file) || !reachedTheDisk(file)) {
        Result const result = failure(Outcome::NotWritten, QStringLiteral("write"), file);
        file.cancelWriting();
        return result;
    }
    if (!file.commit())
        return failure(Outcome::NotWritten, QStringLiteral("save"), file);
    if (options.testFlag(OwnerOnly))
        restrictToOwner(path);
    return {};
}

} // namespace tolvu
