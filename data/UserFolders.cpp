#include "data/UserFolders.h"
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString userFilesFolder()
{
    // A dialog given a folder that is missing opens in the working directory, which the user
    // never chose.
    for (QStandardPaths::StandardLocation const location :
        { QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation }) {
        QString const folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}
