#ifndef VARNEL_TOLVU_FILEBYTES_H
#define VARNEL_TOLVU_FILEBYTES_H

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace tolvu {

class TaskProgress;

/// Reads a whole file in pieces, so that a large one reports how far it got and can be given up.
/// Read, never mapped: another program may shorten the file meanwhile, and a mapped page beyond
/// the new end would kill the process.
class FileBytes {
    Q_DECLARE_TR_FUNCTIONS(FileBytes)
public:
    enum class Result { Read, Failed, Cancelled };

    /// Fills `bytes` with the file's content. The progress, when given, counts bytes against a total
    /// of `progressScale` times the file size, so that the caller can go on counting what follows.
    static Result read(QString const& path, QByteArray& bytes, QString* errorMessage = nullptr,
        TaskProgress* progress = nullptr, int progressScale = 1);
};

} // namespace tolvu

#endif
