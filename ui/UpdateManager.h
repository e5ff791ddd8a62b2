#ifndef VARNEL_UI_UPDATEMANAGER_H
#define VARNEL_UI_UPDATEMANAGER_H

#include "data/LatestVersionInfo.h"
#include "tolvu/Singleton.h"
#include <QObject>
#include <QTimer>

/// Schedules the update checks (once a day when the user allows it, or on demand), runs each on a
/// worker thread of its own and reports the outcome through its signals. When a check finds a newer
/// release, the update dialog offers it.
class UpdateManager : public QObject, public tolvu::Singleton<UpdateManager> {
    Q_OBJECT
    friend class tolvu::Singleton<UpdateManager>;

public:
    static constexpr int recheckIntervalMs = 24 * 60 * 60 * 1000;
    static constexpr int minimumDelayMs = 1000;

    ~UpdateManager() override;

    /// The automatic schedule: inactive when automatic checks are off.
    QTimer const& scheduleTimer() const { return timer_; }

signals:
    void startedUpdateCheck();
    void finishedUpdateCheck();
    void updateIsAvailable(SpLatestVersionInfo latestVersionInfo);
    void noUpdateIsAvailable();
    void updateCheckFailed();

public slots:
    /// Starts a check that honours the version the user chose to skip (the automatic schedule).
    void checkForUpdateWithSkipCheck();
    /// Starts a check that offers even a skipped version (the user asked for it).
    void checkForUpdateWithoutSkipCheck();
    void onAutoCheckForUpdateChanged(bool enabled);
    void onWorkerFinished();
    void onWorkerUpdateIsAvailable(SpLatestVersionInfo latestVersionInfo);
    void onWorkerNoUpdateIsAvailable();
    void onWorkerError(QString const& message);

private:
    UpdateManager();

    void startCheck(bool honourSkipVersion);
    static int delayBeforeAutomaticCheck();

    QTimer timer_;
};

#endif
