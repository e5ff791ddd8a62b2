#ifndef VARNEL_DATA_APPPATHS_H
#define VARNEL_DATA_APPPATHS_H

#include "data/VersionNumber.h"
#include <QString>

// Application identity and the rules that locate every file of the program. The rules that depend
// on preferences (backup folder, combo list folder) live with the preferences manager.

extern char const* const kOrganizationName; ///< "Orrinco"
extern char const* const kApplicationName; ///< "Varnel"
extern char const* const kBackupFileExtension; ///< "hxbackup"
extern char const* const kWebSiteRoot; ///< product web site; pages are chosen by query
VersionNumber const& applicationVersion(); ///< 14.0

/// Sets the organization and application names every path and settings store depends on.
void applyApplicationIdentity();

/// The folder of the running executable (or the folder a test set).
QString exeDir();
/// Points the path rules at another executable folder and forgets the portable-mode decision.
/// Used by tests only.
void setExeDirForTesting(QString const& dir);

bool isInPortableMode();
bool isInPortableAppsMode();
QString portableModeDataDir();
QString appDataDir();
QString userTranslationDir();
QString appDirTranslationDir();
QString logFilePath();
QString defaultBackupDir();
QString portableModeSettingsFilePath();
QString sensitiveApplicationsFilePath();
QString emojiExcludedApplicationsFilePath();

/// Creates the folder with its parents; throws tolvu::Exception when it still does not exist.
void ensureFolderExists(QString const& path);

QString backupFileDialogFilter();
QString csvFileDialogFilter();
QString jsonCsvFileDialogFilter();
QString jsonFileDialogFilter();

/// The product web-site address for `query` (e.g. "?page=Varnel/wiki").
QString webSiteUrl(QString const& query);
QString wikiUrl();
QString gettingStartedUrl();
QString releaseNotesUrl();
QString issueReportsUrl();
QString updateInformationUrl();
QString richTextReleaseUrl();

/// "<toolchain> - <configuration> (<word size>) - Qt v<run-time version>".
QString buildInfo();

#endif
