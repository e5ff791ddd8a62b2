#ifndef VARNEL_DATA_LASTUSEFILE_H
#define VARNEL_DATA_LASTUSEFILE_H

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <utility>

class QJsonDocument;
class QJsonObject;

/// One of the small JSON files that keep last-use date-times apart from the data they describe, so
/// that using an item never rewrites its own file. Each element pairs a key (a combo's UUID or an
/// emoji's shortcode) with a date-time. The combo and emoji files differ only in the key's name and in
/// their messages. A file this run did not read at start-up is never replaced: it may hold the times of
/// a list that failed to load, or be a damaged file the user wants back.
class LastUseFile {
public:
    /// The texts this file reports failures with.
    struct Messages {
        QString cannotRead;
        QString invalidJson;
        QString newerVersion;
        QString invalid;
        QString cannotSave;
        QString writeError;
        /// What the file is called in the messages about moving it aside, e.g. "combo last use file".
        QString name;
    };
    using Entry = std::pair<QString, QDateTime>;
    using ApplyFunction = std::function<void(QString const& key, QDateTime const& dateTime)>;

    LastUseFile(QString path, QString keyName, Messages messages);

    QString const& path() const { return path_; }
    bool exists() const;
    /// Calls `apply` for each element, in file order, whose date-time text is not empty; throws
    /// tolvu::Exception on the first failure, after the elements before it were applied.
    void read(ApplyFunction const& apply) const;
    /// The start-up read: read(), with a missing file taken as an empty one. A failure is logged as an
    /// error; an unreadable file is then moved aside beside itself, while one written by a newer version
    /// stays where it is, so that neither is saved over.
    void load(ApplyFunction const& apply) const;
    /// Replaces the file by `entries` (a null date-time is written as an empty string). Throws
    /// tolvu::Exception and leaves the previous file whole on failure, and refuses to overwrite a
    /// file written by a newer version of the application.
    void write(QList<Entry> const& entries) const;
    /// write(), with a failure logged as an error instead of thrown, when load() read the file or there
    /// is no file to replace; otherwise the file is left alone.
    bool save(QList<Entry> const& entries) const;
    /// Forgets which files load() read, as a new run would.
    static void resetForTesting();

private:
    QJsonDocument parse(QByteArray const& bytes) const;
    void checkVersion(QJsonObject const& root) const;
    bool isFromNewerVersion() const;
    void ensureNotNewerVersionOnDisk() const;
    void moveAside() const;
    bool mayBeReplaced() const;

    QString path_;
    QString keyName_;
    Messages messages_;
};

#endif
