#ifndef VARNEL_TOLVU_ATOMICFILESAVE_H
#define VARNEL_TOLVU_ATOMICFILESAVE_H

#include <QByteArray>
#include <QFlags>
#include <QString>
#include <functional>

class QIODevice;

namespace tolvu {

/// Saves a whole file or nothing: the bytes go to a file beside the target that replaces it only
/// once everything is written, so a crash, a full disk or a folder that cannot take the new file
/// never leaves a half-written one behind, and the old content stays as it was. A file that belongs
/// to another user (or a link to one) is never replaced: the save fails as not opened.
class AtomicFileSave {
public:
    enum Option {
        NoOption = 0x0,
        /// Opened in text mode (native line ends).
        Text = 0x1,
        /// The group and the others lose their permissions on the saved file.
        OwnerOnly = 0x2,
    };
    Q_DECLARE_FLAGS(Options, Option)

    /// Where a save stopped.
    enum class Outcome { Saved, NotOpened, NotWritten };

    struct Result {
        Outcome outcome = Outcome::Saved;
        /// Empty on success; else the file's path and the system's reason.
        QString errorMessage;
        bool saved() const { return outcome == Outcome::Saved; }
    };

    /// Writes the content into the open file; false when a write failed.
    using ContentWriter = std::function<bool(QIODevice& file)>;

    static Result save(QString const& path, QByteArray const& bytes, Options options = NoOption);
    /// For content written piece by piece, so that a large file is never held whole in memory.
    static Result save(QString const& path, ContentWriter const& writeContent, Options options = NoOption);

    /// For tests: every save behaves as on a disk with only `bytes` free, failing the way a full
    /// disk fails; a negative value lifts the limit.
    static void setFreeSpaceForTesting(qint64 bytes);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AtomicFileSave::Options)

} // namespace tolvu

#endif
