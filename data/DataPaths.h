#ifndef VARNEL_DATA_DATAPATHS_H
#define VARNEL_DATA_DATAPATHS_H

#include <QString>

// The path rules that depend on preferences; the others live in app/AppPaths.h.

/// The backup folder in effect: the custom location when it is used and not empty, else the
/// folder "Backup" in the application data folder.
QString backupDir();
/// The folder of the combo list file: the portable data folder in portable mode, else the
/// preference ComboListFolderPath.
QString comboListFolderPath();
/// "comboList.json" in the combo list folder.
QString comboListFilePath();

#endif
