/*
 * Keeps the last-use date-times of combos in a JSON file of their own, keyed by each combo's UUID,
 * through a LastUseFile given this file's path, key name and messages. Loading first moves or
 * drops the file kept under its older name and place, then sets the time of each listed combo
 * whose UUID it finds. Saving writes one entry for each non-null combo of the list.
 */
#include "data/ComboLastUse.h"
#include "data/AppPaths.h"
#include "data/ComboList.h"
#include "data/DataPaths.h"
#include "data/LastUseFile.h"
#include "tolvu/DebugLog.h"
#include <QDir>
#include <QFile>

namespace {

// Built anew for each load and save, always with the same path, key name and set of messages.
LastUseFile comboLastUseFile()
{
    return LastUseFile(comboLastUseFilePath(), QStringLiteral("uuid"),
        { QStringLiteral("Could not open the combo last use date/time file."),
            QStringLiteral("The combo last use date/time file is not a valid JSON document"),
            QStringLiteral("The combo last use file format has been created with a newer version of the application."),
            QStringLiteral("The combo last use file is invalid."),
            QStringLiteral("Could not save last use date/time file."),
            QStringLiteral("An error occurred while writing the last use date/time file."),
            QStringLiteral("combo last use date/time file") });
}

QString oldComboLastUseFilePath()
{
    return QDir(comboListFolderPath()).filePath(QStringLiteral("lastUse.json"));
}

} // namespace

QString comboLastUseFilePath()
{
    return QDir(appDataDir()).filePath(QStringLiteral("comboLastUse.json"));
}

void migrateComboLastUseFile()
{
    QString const oldPath = oldComboLastUseFilePath();
    QString const newPath = comboLastUseFilePath();
    if (!QFile::exists(oldPath))
        return;
    // When both files exist, the current one wins and the old one is only deleted; a failed remove
    // or rename is logged and leaves the files where they were.
    if (QFile::exists(newPath)) {
        if (!QFile::remove(oldPath))
            debugLog().addWarning(QStringLiteral("Could not remove old combo last use file."));
    } else if (!QFile::rename(oldPath, newPath))
        debugLog().addWarning(QStringLiteral("Could not modify the name of the combo last use file."));
}

void loadComboLastUseDateTimes(ComboList& comboList)
{
    migrateComboLastUseFile();
    comboLastUseFile().load([&comboList](QString const& uuidText, QDateTime const& dateTime) {
        // Keys that do not read as a UUID are skipped, and so are UUIDs of combos no longer in the
        // list.
        QUuid const uuid(uuidText);
        if (uuid.isNull())
            return;
        if (auto const found = comboList.findByUuid(uuid); found != comboList.end())
            (*found)->setLastUseDateTime(dateTime);
    });
}

void saveComboLastUseDateTimes(ComboList const& comboList)
{
    QList<LastUseFile::Entry> entries;
    entries.reserve(comboList.size());
    // The UUID is written with braces, a form QUuid(text) reads back in load.
    for (SpCombo const& combo : comboList)
        if (combo)
            entries.append({ combo->uuid().toString(QUuid::WithBraces), combo->lastUseDateTime() });
    comboLastUseFile().save(entries);
}
