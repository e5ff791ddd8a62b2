/*
 * Reads and writes a JSON file holding a version number and an array of key and date-time pairs,
 * and controls which runs may overwrite it. load() records a path in a process-wide set only after
 * a complete read. save() later writes only to a recorded path, or to one where no file exists.
 * Failures in load() and save() are logged rather than thrown, while read() and write() throw
 * tolvu::Exception with the caller's messages.
 */
#include "data/LastUseFile.h"
#include "data/ComboListFile.h"
#include "tolvu/AtomicFileSave.h"
#include "tolvu/DebugLog.h"
#include "tolvu/Exception.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

int const kFileFormatVersion = 1;
QString const kVersionKey = QStringLiteral("fileFormatVersion");
QString const kDateTimesKey = QStringLiteral("dateTimes");
QString const kDateTimeKey = QStringLiteral("dateTime");

/// The files whose content this run read, and may therefore write back.
QSet<QString>& loadedPaths()
{
    // Shared by every instance in the process and keyed by path text, so two spellings of one path
    // count as different files.
    static QSet<QString> paths;
    return paths;
}

} // namespace

LastUseFile::LastUseFile(QString path, QString keyName, Messages messages)
    : path_(std::move(path))
    , keyName_(std::move(keyName))
    , messages_(std::move(messages))
{
}

bool LastUseFile::exists() const
{
    return QFileInfo::exists(path_);
}

QJsonDocument LastUseFile::parse(QByteArray const& bytes) const
{
    QJsonParseError error {};
    QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        throw tolvu::Exception(messages_.invalidJson);
    return document;
}

void LastUseFile::checkVersion(QJsonObject const& root) const
{
    // A missing or non-numeric version reads as 0 and passes; only a number above 1 is refused.
    if (root.value(kVersionKey).toInt() > kFileFormatVersion)
        throw tolvu::Exception(messages_.newerVersion);
}

void LastUseFile::read(ApplyFunction const& apply) const
{
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw tolvu::Exception(messages_.cannotRead);
    QJsonObject const root = parse(file.readAll()).object();
    checkVersion(root);
    QJsonValue const dateTimes = root.value(kDateTimesKey);
    if (!dateTimes.isArray())
        throw tolvu::Exception(messages_.invalid);
    for (QJsonValue const element : dateTimes.toArray()) {
        if (!element.isObject())
            throw tolvu::Exception(messages_.invalid);
        // A missing key gives an empty key text. A date-time text that does not parse still
        // reaches apply, as an invalid QDateTime.
        QString const dateTimeText = element[kDateTimeKey].toString();
        if (!dateTimeText.isEmpty())
            apply(element[keyName_].toString(), QDateTime::fromString(dateTimeText, Qt::ISODateWithMs));
    }
}

void LastUseFile::load(ApplyFunction const& apply) const
{
    if (!exists())
        return;
    try {
        read(apply);
        // Only reached when read() threw nothing. A file that was applied only in part is
        // therefore never recorded, and save() will not replace it while it stays in place.
        loadedPaths().insert(path_);
    } catch (tolvu::Exception const& e) {
        debugLog().addError(e.messageText());
        // Moving the file aside makes exists() false, so mayBeReplaced() allows a fresh file to be
        // saved. A newer version's file stays where it is and keeps blocking saves.
        if (!isFromNewerVersion())
            moveAside();
    }
}

void LastUseFile::moveAside() const
{
    QString const movedTo = ComboListFile::moveUnreadableFileAside(path_);
    QString const nativePath = QDir::toNativeSeparators(movedTo.isEmpty() ? path_ : movedTo);
    if (movedTo.isEmpty())
        debugLog().addError(
            QStringLiteral("The unreadable %1 %2 could not be moved aside.").arg(messages_.name, nativePath));
    else
        debugLog().addWarning(QStringLiteral("The unreadable %1 was moved to %2").arg(messages_.name, nativePath));
}

bool LastUseFile::isFromNewerVersion() const
{
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // A file that no longer parses gives an empty object and so version 0, which does not count as
    // newer.
    QJsonObject const root = QJsonDocument::fromJson(file.readAll()).object();
    return root.value(kVersionKey).toInt() > kFileFormatVersion;
}

void LastUseFile::ensureNotNewerVersionOnDisk() const
{
    // An older version must not replace what a newer one wrote: the user may go back to it.
    if (isFromNewerVersion())
        throw tolvu::Exception(messages_.newerVersion + QStringLiteral(" The file was left unchanged."));
}

void LastUseFile::write(QList<Entry> const& entries) const
{
    ensureNotNewerVersionOnDisk();
    QJsonArray dateTimes;
    for (Entry const& entry : entries)
        dateTimes.append(QJsonObject { { keyName_, entry.first },
            { kDateTimeKey, entry.second.isNull() ? QString() : entry.second.toString(Qt::ISODateWithMs) } });
    QByteArray const bytes
        = QJsonDocument(QJsonObject { { kVersionKey, kFileFormatVersion }, { kDateTimesKey, dateTimes } })
              .toJson(QJsonDocument::Indented);
    using tolvu::AtomicFileSave;
    AtomicFileSave::Result const result
        = AtomicFileSave::save(path_, bytes, AtomicFileSave::Text | AtomicFileSave::OwnerOnly);
    // NotOpened gets its own message; any other outcome that did not save is reported as a write
    // error.
    if (result.outcome == AtomicFileSave::Outcome::NotOpened)
        throw tolvu::Exception(messages_.cannotSave);
    if (!result.saved())
        throw tolvu::Exception(messages_.writeError);
}

bool LastUseFile::mayBeReplaced() const
{
    return loadedPaths().contains(path_) || !exists();
}

bool LastUseFile::save(QList<Entry> const& entries) const
{
    if (!mayBeReplaced()) {
        debugLog().addInfo(
            QStringLiteral("The %1 was not read at start-up, so it was left unchanged.").arg(messages_.name));
        return false;
    }
    try {
        write(entries);
        return true;
    } catch (tolvu::Exception const& e) {
        debugLog().addError(e.messageText());
        return false;
    }
}

void LastUseFile::resetForTesting()
{
    loadedPaths().clear();
}
