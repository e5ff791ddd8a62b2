/*
 * Thin wrappers over PreferencesManager; the file path adds "/comboList.json" with a forward
 * slash, whatever the platform.
 */
#include "data/DataPaths.h"
#include "data/PreferencesManager.h"

QString backupDir()
{
    return PreferencesManager::instance().effectiveBackupDir();
}

QString comboListFolderPath()
{
    return PreferencesManager::instance().comboListFolderPath();
}

QString comboListFilePath()
{
    return comboListFolderPath() + QStringLiteral("/comboList.json");
}
