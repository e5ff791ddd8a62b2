#include "tolvu/AtomicFileSave.h"
#include "tolvu/OwnerOnlyAccess.h"
#include <QDir>
#include <QSaveFile>

namespace tolvu {

namespace {

AtomicFileSave::Result failure(AtomicFileSave::Outcome outcome, QString const& what, QSaveFile const& file)
{
    return {
        outcome,
        QStringLiteral("Could not %1 '%2': %3").arg(what, QDir::toNativeSeparators(file.fileName()), file.errorString())
    };
}

} // namespace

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
    if (!writeContent(file)) {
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
