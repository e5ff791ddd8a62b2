#ifndef VARNEL_DATA_BACKUPMANAGER_H
#define VARNEL_DATA_BACKUPMANAGER_H

#include "tolvu/Singleton.h"
#include <QObject>
#include <QString>
#include <QStringList>

/// The dated copies of the combo list file kept in the backup folder: one per save while automatic
/// backup is on, the newest fifty kept. Holds no state of its own; everything is read from the
/// preferences and the folder. Files of the folder whose names are not backup names are never
/// listed, counted, moved or deleted. Follows the backup folder when the preferences move it.
class BackupManager : public QObject, public tolvu::Singleton<BackupManager> {
    Q_OBJECT
    friend class tolvu::Singleton<BackupManager>;

public:
    static constexpr int maxBackupCount = 50;

    /// "20240131_235959123_backup.json" and nothing else.
    static bool isBackupFileName(QString const& fileName);
    /// The backups of `folder`, oldest first (names are time stamps); empty when it is no folder.
    static QStringList orderedBackupFilePaths(QString const& folder);

    /// Copies `filePath` into the backup folder under the current date-time, then removes the
    /// backups beyond the newest fifty. Never fails the caller's save: problems are logged. Gives the
    /// backup's path, or an empty text when no backup was made (also, silently, when there is no
    /// file yet).
    QString backup(QString const& filePath);
    void removeOldestBackups();
    void removeAllBackups();
    bool moveBackupFolder(QString const& oldFolder, QString const& newFolder);
    int backupFileCount() const;

private:
    BackupManager();
    static void ensureBackupFolderExists();
    static void moveBackups(QString const& oldFolder, QString const& newFolder);
    static void removeBackupFile(QString const& path);
};

#endif
