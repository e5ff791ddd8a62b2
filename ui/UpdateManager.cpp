/*
 * Decides when automatic update checks run, and runs each check on a thread of its own. A
 * single-shot timer, set from the last check's time and the auto-check preference, calls the
 * skip-honouring check. The public check methods stop that timer and call startCheck, which wires
 * a new worker's queued signals to slots on this object. Those slots log and re-emit the outcome,
 * open the update dialog for an offer and, on finish, tear down the thread, record the check time
 * and arm the timer again.
 */
#include "ui/UpdateManager.h"
#include "data/AppPaths.h"
#include "data/PreferencesManager.h"
#include "tolvu/DebugLog.h"
#include "tolvu/Exception.h"
#include "ui/UpdateCheckWorker.h"
#include "ui/UpdateDialog.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

UpdateManager::UpdateManager()
{
    // The offer crosses threads in a queued signal, which needs its type registered.
    qRegisterMetaType<SpLatestVersionInfo>("SpLatestVersionInfo");
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &UpdateManager::checkForUpdateWithSkipCheck);
    PreferencesManager& preferences = PreferencesManager::instance();
    connect(&preferences, &PreferencesManager::autoCheckForUpdatesChanged, this,
        &UpdateManager::onAutoCheckForUpdateChanged);
    // Applies the current preference at once, arming the first automatic check.
    onAutoCheckForUpdateChanged(preferences.autoCheckForUpdate());
}

UpdateManager::~UpdateManager() = default;

void UpdateManager::checkForUpdateWithSkipCheck()
{
    // Stopping the timer keeps a pending automatic check from running alongside this one;
    // onWorkerFinished arms it again.
    timer_.stop();
    startCheck(true);
}

void UpdateManager::checkForUpdateWithoutSkipCheck()
{
    timer_.stop();
    startCheck(false);
}

void UpdateManager::onAutoCheckForUpdateChanged(bool enabled)
{
    timer_.stop();
    if (enabled)
        timer_.start(delayBeforeAutomaticCheck());
}

int UpdateManager::delayBeforeAutomaticCheck()
{
    QDateTime const lastCheck = PreferencesManager::instance().lastUpdateCheck();
    if (!lastCheck.isValid())
        return minimumDelayMs;
    // For instance, with the due time 3 hours ahead the delay is 3 hours. An overdue check gives a
    // negative value, raised to minimumDelayMs, and a last check dated in the future is cut down
    // to recheckIntervalMs.
    qint64 const untilDue = QDateTime::currentDateTime().msecsTo(lastCheck.addMSecs(recheckIntervalMs));
    return int(qBound(qint64(minimumDelayMs), untilDue, qint64(recheckIntervalMs)));
}

void UpdateManager::startCheck(bool honourSkipVersion)
{
    emit startedUpdateCheck();
    VersionNumber const skipVersion
        = honourSkipVersion ? PreferencesManager::instance().skipVersionNumber() : VersionNumber();
    // Neither object has a parent: moveToThread needs that, and onWorkerFinished deletes both.
    auto* thread = new QThread;
    auto* worker = new UpdateCheckWorker(skipVersion);
    worker->moveToThread(thread);
    connect(thread, &QThread::started, worker, &UpdateCheckWorker::run);
    connect(worker, &UpdateCheckWorker::finished, this, &UpdateManager::onWorkerFinished);
    connect(worker, &UpdateCheckWorker::updateIsAvailable, this, &UpdateManager::onWorkerUpdateIsAvailable);
    connect(worker, &UpdateCheckWorker::noUpdateIsAvailable, this, &UpdateManager::onWorkerNoUpdateIsAvailable);
    connect(worker, &UpdateCheckWorker::error, this, &UpdateManager::onWorkerError);
    thread->start(QThread::InheritPriority);
}

void UpdateManager::onWorkerFinished()
{
    auto* worker = qobject_cast<UpdateCheckWorker*>(sender());
    if (!worker)
        throw tolvu::Exception(tr("An Internal error occurred while checking for updates."));
    QThread* const thread = worker->thread();
    thread->quit();
    // The worker emits finished as its last act, so once the thread's loop has stopped the worker
    // can be deleted from this thread.
    thread->wait();
    delete worker;
    thread->deleteLater();
    emit finishedUpdateCheck();
    PreferencesManager& preferences = PreferencesManager::instance();
    preferences.setLastUpdateCheck(QDateTime::currentDateTime());
    // Manual checks count too: the next automatic one comes a day after whichever ran last.
    if (preferences.autoCheckForUpdate())
        timer_.start(recheckIntervalMs);
}

void UpdateManager::onWorkerUpdateIsAvailable(SpLatestVersionInfo latestVersionInfo)
{
    if (!latestVersionInfo)
        throw tolvu::Exception(QStringLiteral("%1(): latestVersionInfo parameter is null.")
                                   .arg(QStringLiteral("UpdateManager::onWorkerUpdateIsAvailable")));
    debugLog().addInfo(QStringLiteral("%1 v%2 is available for download.")
                           .arg(QString::fromLatin1(kApplicationName), latestVersionInfo->version().toString()));
    // Closes the dialog of an earlier offer, so that one at most is open.
    emit updateIsAvailable(latestVersionInfo);
    UpdateDialog dialog(latestVersionInfo);
    // exec runs a nested event loop, so a later offer's signal arrives meanwhile and rejects this
    // dialog.
    connect(this, &UpdateManager::updateIsAvailable, &dialog, &QDialog::reject);
    // Ends the event loop with code 0 so that the installer can replace the program.
    connect(&dialog, &UpdateDialog::installerStarted, qApp, [] { QCoreApplication::exit(0); });
    dialog.exec();
}

void UpdateManager::onWorkerNoUpdateIsAvailable()
{
    emit noUpdateIsAvailable();
}

// The user is only told that the check failed; the reason is for the log.
void UpdateManager::onWorkerError(QString const& message)
{
    debugLog().addError(QStringLiteral("The update check failed: %1").arg(message));
    emit updateCheckFailed();
}
