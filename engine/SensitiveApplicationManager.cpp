/*
 * Builds the singleton's pattern list over the sensitive applications file, passing it two
 * identifying strings, a help text and two user messages. The file is then loaded at once, in the
 * constructor.
 */
#include "engine/SensitiveApplicationManager.h"
#include "data/AppPaths.h"

SensitiveApplicationManager::SensitiveApplicationManager()
    : list_(sensitiveApplicationsFilePath(),
        { QStringLiteral("`anonymous-namespace'::loadSensitiveApplicationsFromFile"),
            QStringLiteral("`anonymous-namespace'::saveSensitiveApplicationsFile"),
            tr("<html><head/><body><p>Use this dialog to list sensitive applications that do not work correctly "
               "with Varnel because they do not support standard copy-paste using Ctrl+V.</p><p>List "
               "applications using their process name (e.g, notepad.exe). Wildcards are "
               "accepted.</p></body></html>"),
            tr("Are you sure you want to reset the list of sensitive applications?"),
            tr("The sensitive application file could not be saved.") })
{
    list_.load();
}
