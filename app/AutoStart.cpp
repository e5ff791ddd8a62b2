#include "app/AutoStart.h"
#include "data/AppPaths.h"
#include "data/PreferencesManager.h"
#include "platform/Platform.h"
#include "tolvu/DebugLog.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString entryName()
{
    return QString::fromLatin1(kApplicationName);
}

QString absolute(QString const& path)
{
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

} // namespace

QString AutoStart::installedApplicationPath()
{
    QString const fallback = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    QString const stored = PreferencesManager::instance().appExePath();
    QString problem;
    if (stored.isEmpty())
        problem = QStringLiteral("The path of the installed application is not available in the registry. ");
    else if (!QFileInfo::exists(stored))
        problem
            = QStringLiteral("The path of the installed application in the registry point to a non existing file. ");
    if (problem.isEmpty())
        return QFileInfo(stored).canonicalFilePath();
    debugLog().addWarning(
        QStringLiteral("%1 The current executable path will be considered to be the installed application path : %2")
            .arg(problem, QDir::toNativeSeparators(fallback)));
    return fallback;
}

void AutoStart::applyAutoStartSetting()
{
    if (isInPortableMode())
        return;
    std::optional<QString> const entry = platform::thePlatform().loginStartEntry(entryName());
    bool const registered = entry.has_value();
    QString const registeredPath = registered ? absolute(QDir::fromNativeSeparators(*entry)) : QString();
    if (PreferencesManager::instance().autoStartAtLogin())
        registerApplication(registeredPath, registered);
    else
        unregisterApplication(registeredPath, registered);
}

void AutoStart::registerApplication(QString const& registeredPath, bool registered)
{
    debugLog().addInfo(QStringLiteral("Auto-start is enabled."));
    QString const installedPath = absolute(installedApplicationPath());
    if (installedPath.isEmpty()) {
        debugLog().addError(QStringLiteral("Varnel is not properly installed (installedAppPath is empty). The "
                                           "application cannot be registered for auto-start."));
        return;
    }
    if (!QFileInfo::exists(installedPath)) {
        debugLog().addError(QStringLiteral("Varnel is not properly installed (installedAppPath points to a "
                                           "non-existing file '%1'). The application cannot be registered for "
                                           "auto-start.")
                                .arg(installedPath));
        return;
    }
    QString const nativeInstalledPath = QDir::toNativeSeparators(installedPath);
    if (!registered) {
        platform::thePlatform().setLoginStartEntry(entryName(), nativeInstalledPath);
        debugLog().addInfo(QStringLiteral("Varnel has been registered for auto-start. Application path is '%1'.")
                               .arg(nativeInstalledPath));
    } else if (registeredPath == installedPath) {
        debugLog().addInfo(QStringLiteral("Varnel is already properly registered in system for auto-start. Path is "
                                          "'%1'.")
                               .arg(QDir::toNativeSeparators(registeredPath)));
    } else {
        platform::thePlatform().setLoginStartEntry(entryName(), nativeInstalledPath);
        debugLog().addWarning(QStringLiteral("The path of the registered instance of Varnel '%1' is invalid and has "
                                             "been modified to '%2'.")
                                  .arg(registeredPath, installedPath));
    }
}

void AutoStart::unregisterApplication(QString const& registeredPath, bool registered)
{
    debugLog().addInfo(QStringLiteral("Auto-start is disabled."));
    if (!registered)
        return;
    debugLog().addInfo(QStringLiteral("Removing registered app from Windows auto-start '%1'")
                           .arg(QDir::toNativeSeparators(registeredPath)));
    platform::thePlatform().removeLoginStartEntry(entryName());
}

void AutoStart::followPreferences()
{
    QObject::connect(&PreferencesManager::instance(), &PreferencesManager::autoStartAtLoginChanged,
        &PreferencesManager::instance(), [] { applyAutoStartSetting(); });
}
