/*
 * Keeps dated whole copies of the combo list file in the backup folder and manages them there.
 * backup() first makes sure the folder exists with owner-only access, then copies the file with an
 * atomic owner-only save under a millisecond time-stamp name, then prunes the folder to the newest
 * maxBackupCount backups. Listing, counting, pruning and moving all go through
 * orderedBackupFilePaths(), which keeps only names matching the backup pattern and sorts them by
 * name. The constructor ties moveBackupFolder() to the preferences' backupFolderChanged signal, so
 * a folder change moves the existing backups along.
 */
#include "data/BackupManager.h"
#include "data/DataPaths.h"
#include "data/PreferencesManager.h"
#include "tolvu/AtomicFileSave.h"
#include "tolvu/DebugLog.h"
#include "tolvu/Exception.h"
#include "tolvu/OwnerOnlyAccess.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString nativePath(QString const& path)
{
    return QDir::toNativeSeparators(path);
}

QString newBackupPath()
{
    // The stamp is 8 date digits, an underscore and 9 time digits (HHmmss plus milliseconds), e.g.
    // 20240131_235959123_backup.json, exactly the form isBackupFileName() accepts. Two backups in
    // the same millisecond get the same path, and copyWhole() then refuses the second.
    return backupDir() + QLatin1Char('/') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmsszzz"))
        + QStringLiteral("_backup.json");
}

/// The backup is written whole or not at all, so a backup interrupted by a crash is never a
/// truncated file that a later restore would offer. An existing backup is never replaced.
bool copyWhole(QString const& source, QString const& target)
{
    QFile file(source);
    if (QFileInfo::exists(target) || !file.open(QIODevice::ReadOnly))
        return false;
    QByteArray const bytes = file.readAll();
    // A read that stops partway must not be saved as if it were the whole file.
    if (file.error() != QFileDevice::NoError)
        return false;
    using tolvu::AtomicFileSave;
    return AtomicFileSave::save(target, bytes, AtomicFileSave::OwnerOnly).saved();
}

} // namespace

BackupManager::BackupManager()
{
    connect(&PreferencesManager::instance(), &PreferencesManager::backupFolderChanged, this,
        &BackupManager::moveBackupFolder);
}

bool BackupManager::isBackupFileName(QString const& fileName)
{
    // This pattern and the format in newBackupPath() must change together, or new backups stop
    // being listed, pruned and moved.
    static QRegularExpression const pattern(QStringLiteral(R"(^\d{8}_\d{9}_backup\.json$)"));
    return pattern.match(fileName).hasMatch();
}

QStringList BackupManager::orderedBackupFilePaths(QString const& folder)
{
    QDir const dir(folder);
    // Without this guard an empty text would make QDir list the current working folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    QStringList paths;
    // Because every accepted name is a fixed-width run of digits, name order is time order:
    // 20240101_… sorts before 20240131_…, so index 0 is the oldest.
    for (QFileInfo const& file : dir.entryInfoList(QDir::Files, QDir::Name))
        if (isBackupFileName(file.fileName()))
            paths.append(file.absoluteFilePath());
    return paths;
}

void BackupManager::ensureBackupFolderExists()
{
    if (!tolvu::makeOwnerOnlyFolder(backupDir()))
        throw tolvu::Exception(QStringLiteral("Internal error: %1(): could not create backup folder.")
                                   .arg(QStringLiteral("ensureBackupFolderExists")));
}

QString BackupManager::backup(QString const& filePath)
{
    try {
        ensureBackupFolderExists();
    } catch (tolvu::Exception const& e) {
        // The save goes on without a backup: it replaces the file atomically, so nothing is lost.
        debugLog().addError(e.messageText());
        return QString();
    }
    if (!QFileInfo::exists(filePath))
        return QString(); // the first save: there is nothing to keep yet
    QString backupPath = newBackupPath();
    if (copyWhole(filePath, backupPath)) {
        debugLog().addInfo(QStringLiteral("Backed up combo file to %1").arg(nativePath(backupPath)));
    } else {
        debugLog().addWarning(QStringLiteral("Could not archive file %1").arg(nativePath(backupPath)));
        backupPath.clear();
    }
    // Pruning runs even when this copy failed, so a full folder is still trimmed.
    removeOldestBackups();
    return backupPath;
}

void BackupManager::removeOldestBackups()
{
    QStringList const paths = orderedBackupFilePaths(backupDir());
    // With 53 backups the loop removes indices 0 to 2, the three oldest. With 50 or fewer the
    // bound is zero or negative and nothing is removed.
    for (qsizetype i = 0; i < paths.size() - maxBackupCount; ++i)
        removeBackupFile(paths[i]);
}

void BackupManager::removeAllBackups()
{
    for (QString const& path : orderedBackupFilePaths(backupDir()))
        removeBackupFile(path);
}

void BackupManager::removeBackupFile(QString const& path)
{
    if (QFile::remove(path))
        debugLog().addInfo(QStringLiteral("Removed backup file %1").arg(nativePath(path)));
    else
        debugLog().addWarning(QStringLiteral("Could not remove %1").arg(nativePath(path)));
}

int BackupManager::backupFileCount() const
{
    return int(orderedBackupFilePaths(backupDir()).size());
}

// Failures are logged and reported as false rather than thrown, since this runs as a slot.
bool BackupManager::moveBackupFolder(QString const& oldFolder, QString const& newFolder)
{
    try {
        moveBackups(oldFolder, newFolder);
        return true;
    } catch (tolvu::Exception const& e) {
        debugLog().addError(
            QStringLiteral("An error occurred while moving the backup folder: %1").arg(e.messageText()));
        return false;
    }
}

void BackupManager::moveBackups(QString const& oldFolder, QString const& newFolder)
{
    if (!tolvu::makeOwnerOnlyFolder(newFolder))
        throw tolvu::Exception(QStringLiteral("The backup folder could not be created"));
    bool allMoved = true;
    QDir const target(newFolder);
    // QFile::rename never replaces a file, so a backup of the same name already there is kept.
    for (QString const& path : orderedBackupFilePaths(oldFolder))
        allMoved = QFile::rename(path, target.filePath(QFileInfo(path).fileName())) && allMoved;
    if (!allMoved)
        throw tolvu::Exception(QStringLiteral("Some backup files could not be moved to their new location."));
}
