/*
 * Decides where the application runs and keeps its data, and builds the paths, file dialog filters
 * and web page addresses derived from those places. exeDir() is the executable's folder unless a
 * test override is set. Portable mode is detected from marker files next to it, then cached until
 * that override changes. appDataDir() picks either the portable data folder or the per-user
 * standard location, and most path helpers append a fixed name to it. ensureFolderExists turns a
 * folder that cannot be made into an exception with a translated message.
 */
#include "data/AppPaths.h"
#include "tolvu/Exception.h"
#include "tolvu/OwnerOnlyAccess.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <optional>

char const* const kOrganizationName = "Orrinco";
char const* const kApplicationName = "Varnel";
char const* const kBackupFileExtension = "hxbackup";
char const* const kWebSiteRoot = "https://varnel.orrinco.example/";

namespace {

QString& exeDirOverride()
{
    static QString dir;
    return dir;
}

// Empty until isInPortableMode first runs. setExeDirForTesting clears it so that the markers are
// looked for again in the new folder.
std::optional<bool>& portableModeDecision()
{
    static std::optional<bool> decision;
    return decision;
}

QString joined(QString const& folder, QString const& relative)
{
    return folder + QLatin1Char('/') + relative;
}

bool markerExists(char const* marker)
{
    return QFileInfo::exists(joined(exeDir(), QString::fromLatin1(marker)));
}

} // namespace

VersionNumber const& applicationVersion()
{
    static VersionNumber const version(14, 0);
    return version;
}

void applyApplicationIdentity()
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(kOrganizationName));
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationName));
}

QString exeDir()
{
    if (!exeDirOverride().isEmpty())
        return exeDirOverride();
    return QCoreApplication::applicationDirPath();
}

void setExeDirForTesting(QString const& dir)
{
    exeDirOverride() = dir;
    portableModeDecision().reset();
}

bool isInPortableMode()
{
    // Only the first call touches the disk. Later calls return the cached answer even if a marker
    // file appears or vanishes. Either marker turns portable mode on.
    if (!portableModeDecision())
        portableModeDecision() = markerExists("Portable.bin") || markerExists("PortableApps.bin");
    return *portableModeDecision();
}

bool isInPortableAppsMode()
{
    // Unlike isInPortableMode, this looks at the disk on every call and caches nothing.
    return markerExists("PortableApps.bin");
}

QString portableModeDataDir()
{
    // The text is concatenated, not normalised. An executable folder /x/App/Prog gives
    // /x/App/Prog/../../Data/settings in the second layout, and /x/App/Prog/Data otherwise.
    return joined(exeDir(), isInPortableAppsMode() ? QStringLiteral("../../Data/settings") : QStringLiteral("Data"));
}

QString appDataDir()
{
    if (isInPortableMode())
        return portableModeDataDir();
    // This standard location includes the organisation and application names, so
    // applyApplicationIdentity should run before it.
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString userTranslationDir()
{
    return joined(appDataDir(), QStringLiteral("Translations"));
}

QString appDirTranslationDir()
{
    return joined(exeDir(), QStringLiteral("Translations"));
}

QString logFilePath()
{
    return joined(appDataDir(), QStringLiteral("log.txt"));
}

QString defaultBackupDir()
{
    return joined(appDataDir(), QStringLiteral("Backup"));
}

QString portableModeSettingsFilePath()
{
    // Always under the portable data folder, whether portable mode is on or not.
    return joined(portableModeDataDir(), QStringLiteral("Settings.ini"));
}

QString sensitiveApplicationsFilePath()
{
    return joined(appDataDir(), QStringLiteral("sensitiveApps.json"));
}

QString emojiExcludedApplicationsFilePath()
{
    return joined(appDataDir(), QStringLiteral("emojiExcludedApps.json"));
}

void ensureFolderExists(QString const& path)
{
    // There is no return value; a failure is reported only through the thrown exception.
    if (!tolvu::makeOwnerOnlyFolder(path))
        throw tolvu::Exception(
            QCoreApplication::translate("AppPaths", "The application data folder '%1' could not be created")
                .arg(QDir::toNativeSeparators(path)));
}

QString backupFileDialogFilter()
{
    // The extension is filled in after translation, so translators see the placeholder and not the
    // extension.
    return QCoreApplication::translate("AppPaths", "Varnel backup files (*.%1);;All files (*.*)")
        .arg(QString::fromLatin1(kBackupFileExtension));
}

QString csvFileDialogFilter()
{
    return QCoreApplication::translate("AppPaths", "CSV files (*.csv);;All files (*.*)");
}

QString jsonCsvFileDialogFilter()
{
    return QCoreApplication::translate(
        "AppPaths", "JSON & CSV files (*.json *.csv);;JSON files (*.json);;CSV files (*.csv);;All files (*.*)");
}

QString jsonFileDialogFilter()
{
    return QCoreApplication::translate("AppPaths", "JSON files (*.json);;All files (*.*)");
}

QString webSiteUrl(QString const& query)
{
    // The query is appended as it is, with no encoding, so callers pass a query that is already
    // formed.
    return QString::fromLatin1(kWebSiteRoot) + query;
}

QString wikiUrl()
{
    return webSiteUrl(QStringLiteral("?page=Varnel/wiki"));
}

QString gettingStartedUrl()
{
    return webSiteUrl(QStringLiteral("?page=Varnel/wiki/Getting-started"));
}

QString releaseNotesUrl()
{
    return webSiteUrl(QStringLiteral("?page=Varnel/releases"));
}

QString issueReportsUrl()
{
    return webSiteUrl(QStringLiteral("?page=Varnel/issues"));
}

QString updateInformationUrl()
{
    return webSiteUrl(QStringLiteral("?page=Varnel/site/latestVersionInfo.json"));
}

QString richTextReleaseUrl()
{
    return webSiteUrl(QStringLiteral("?page=Varnel/releases/tag/v7.2"));
}

QString buildInfo()
{
    // QSysInfo::WordSize is the pointer width of this build, not that of the operating system.
    QString const wordSize = QSysInfo::WordSize == 64 ? QStringLiteral("64bit") : QStringLiteral("32bit");
    return QStringLiteral("%1 - %2 (%3) - Qt v%4")
        .arg(QStringLiteral(VARNEL_COMPILER_TEXT), QStringLiteral(VARNEL_BUILD_TYPE_TEXT), wordSize,
            QString::fromLatin1(qVersion()));
}
