#ifndef VARNEL_DATA_USERFOLDERS_H
#define VARNEL_DATA_USERFOLDERS_H

#include <QString>

// Where the file dialogs for the user's own files (exports, backups, cheat sheets) open.

/// The desktop folder when it exists, else the documents folder when it exists, else the home folder.
QString userFilesFolder();

#endif
