#include "data/ComboListFile.h"
#include "data/BackupManager.h"
#include "data/ComboList.h"
#include "data/PreferencesManager.h"
#include "tolvu/DebugLog.h"
#include "tolvu/LongWork.h"
#include "tolvu/TaskProgress.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString const dateTimeFormat = QStringLiteral("yyyyMMdd_HHmmsszzz");

QString nativePath(QString const& path)
{
    return QDir::toNativeSeparators(path);
}

/// "comboList_unreadable_20240131_235959123.json", then "…_2.json" and so on when taken.
QString unreadableFileName(QFileInfo const& file, QString const& stamp, int attempt)
{
    QString const counter = attempt > 1 ? QStringLiteral("_%1").arg(attempt) : QString();
    QString const suffix = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    return QStringLiteral("%1_unreadable_%2%3%4").arg(file.completeBaseName(), stamp, counter, suffix);
}

} // namespace

bool ComboListFile::save(ComboList const& list, QString const& path, QString* errorMessage)
{
    // The backup is a copy, not the file itself moved away: until the atomic save below replaces
    // it, the combo list file stays where the next start looks for it.
    if (PreferencesManager::instance().autoBackup())
        BackupManager::instance().backup(path);
    return list.save(path, true, errorMessage);
}

ComboListFile::StartUpResult ComboListFile::loadAtStartUp(
    ComboList& list, QString const& path, SaveFunction const& save)
{
    BackupManager::instance().removeOldestBackups();
    if (!QFile::exists(path)) {
        list.clear();
        list.ensureCorrectGrouping(nullptr);
        return {};
    }
    bool inOlderFormat = false;
    QString errorMessage;
    // Read into a list of its own on another thread: nothing else sees it before it is complete.
    ComboList loaded;
    bool read = false;
    bool const finished = tolvu::LongWork::run(tr("Varnel"),
        tr("Loading the combo list. Cancel quits Varnel and leaves its files as they are."),
        [&](tolvu::TaskProgress& progress) { read = loaded.load(path, &inOlderFormat, &errorMessage, &progress); });
    if (!finished) {
        // Nothing may be saved over the file now: the caller quits without saving.
        list.clear();
        return { StartUpOutcome::Cancelled, QString(), QString() };
    }
    if (!read)
        return failedLoad(list, path, errorMessage);
    list.replaceContent(loaded);
    bool groupingFixed = false;
    list.ensureCorrectGrouping(&groupingFixed);
    if (inOlderFormat || groupingFixed)
        saveAfterLoad(inOlderFormat, save);
    return { StartUpOutcome::Loaded, QString(), QString() };
}

void ComboListFile::saveAfterLoad(bool inOlderFormat, SaveFunction const& save)
{
    if (save && save(nullptr)) {
        debugLog().addInfo(inOlderFormat
                ? QStringLiteral("The combo list file was upgraded to the latest format version.")
                : QStringLiteral(
                    "The combo list file was successfully saved after fixing the the grouping of combos."));
        return;
    }
    debugLog().addWarning(inOlderFormat
            ? QStringLiteral("Could not upgrade the combo list file to the newest format version.")
            : QStringLiteral("Could not save the combo list file after fixing the grouping of combos."));
}

ComboListFile::StartUpResult ComboListFile::failedLoad(
    ComboList& list, QString const& path, QString const& errorMessage)
{
    // Whatever was read before the failure is not the user's list; start from an empty one, and get
    // the unreadable file out of the way so that the next save cannot overwrite it.
    list.clear();
    list.ensureCorrectGrouping(nullptr);
    StartUpResult result { StartUpOutcome::Failed, errorMessage, moveUnreadableFileAside(path) };
    if (result.movedAsidePath.isEmpty()) {
        debugLog().addError(
            QStringLiteral("The unreadable combo list file %1 could not be moved aside.").arg(nativePath(path)));
        result.errorMessage += QStringLiteral("\n\n")
            + tr("The file could not be moved aside and may be replaced when the combo list is saved: '%1'")
                  .arg(nativePath(path));
        return result;
    }
    debugLog().addWarning(
        QStringLiteral("The unreadable combo list file was moved to %1").arg(nativePath(result.movedAsidePath)));
    result.errorMessage += QStringLiteral("\n\n")
        + tr("The file was kept unchanged as '%1'; the combo list starts empty.")
              .arg(nativePath(result.movedAsidePath));
    return result;
}

QString ComboListFile::moveUnreadableFileAside(QString const& path)
{
    QFileInfo const file(path);
    QString const stamp = QDateTime::currentDateTime().toString(dateTimeFormat);
    int const maxAttempts = 100;
    for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
        QString const target = file.dir().filePath(unreadableFileName(file, stamp, attempt));
        if (QFileInfo::exists(target))
            continue;
        // QFile::rename refuses to replace an existing file, so an earlier copy is never lost.
        // Its mode stays: it may be a link, and what it points to is not Varnel's to change.
        if (!QFile::rename(path, target))
            return QString();
        return target;
    }
    return QString();
}
