/*
 * Reads a file into one byte array in pieces of up to 8 MiB, checking for a cancel before each
 * piece and reporting the bytes read so far.
 */
#include "tolvu/FileBytes.h"
#include "tolvu/TaskProgress.h"
#include <QDir>
#include <QFile>
#include <limits>

namespace tolvu {

namespace {

qint64 const pieceSize = 8 * 1024 * 1024;

FileBytes::Result fail(QString* errorMessage, QString const& message)
{
    if (errorMessage)
        *errorMessage = message;
    return FileBytes::Result::Failed;
}

} // namespace

FileBytes::Result FileBytes::read(
    QString const& path, QByteArray& bytes, QString* errorMessage, TaskProgress* progress, int progressScale)
{
    bytes.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(errorMessage, tr("Could not open file '%1' for reading.").arg(QDir::toNativeSeparators(path)));
    qint64 const expected = file.size();
    // With a scale of 2 and a 10 MB file, the total is 20 MB, and reading alone reaches at most 10
    // MB.
    if (progress)
        progress->setTotal(expected * progressScale);
    // The size is a hint only: the file may grow or shrink while it is read.
    bytes.reserve(qMax<qint64>(0, qMin<qint64>(expected, std::numeric_limits<qsizetype>::max() / 2)));
    while (!file.atEnd()) {
        // On a cancel the bytes are dropped, so the caller gets no part of the file.
        if (isCancelled(progress)) {
            bytes = QByteArray();
            return Result::Cancelled;
        }
        QByteArray const piece = file.read(pieceSize);
        if (file.error() != QFileDevice::NoError)
            return fail(errorMessage, tr("Could not read file: '%1'").arg(QDir::toNativeSeparators(path)));
        // An empty piece ends the loop even if atEnd() still gives false.
        if (piece.isEmpty())
            break;
        bytes.append(piece);
        // Capped at the expected size, so a file that grew while being read never counts into the
        // caller's share.
        if (progress)
            progress->setDone(qMin<qint64>(bytes.size(), expected));
    }
    return Result::Read;
}

} // namespace tolvu
