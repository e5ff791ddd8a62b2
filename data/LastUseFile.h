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
/// their messages.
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
    };
    using Entry = std::pair<QString, QDateTime>;
    using ApplyFunction = std::function<void(QString const& key, QDateTime const& dateTime)>;

    LastUseFile(QString path, QString keyName, Messages messages);

    QString const& path() const { return path_; }
    bool exists() const;
    /// Calls `apply` for each element, in file order, whose date-time text is not empty; throws
    /// tolvu::Exception on the first failure, after the elements before it were applied.
    void read(ApplyFunction const& apply) const;
    /// Replaces the file by `entries` (a null date-time is written as an empty string). Throws
    /// tolvu::Exception and leaves the previous file whole on failure, and refuses to overwrite a
    /// file written by a newer version of the application.
    void write(QList<Entry> const& entries) const;
    /// write(), with a failure logged as an error instead of thrown.
    bool save(QList<Entry> const& entries) const;

private:
    QJsonDocument parse(QByteArray const& bytes) const;
    void checkVersion(QJsonObject const& root) const;
    void ensureNotNewerVersionOnDisk() const;

    QString path_;
    QString keyName_;
    Messages messages_;
};

#endif
