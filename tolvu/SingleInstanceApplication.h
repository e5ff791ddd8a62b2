#ifndef VARNEL_TOLVU_SINGLEINSTANCEAPPLICATION_H
#define VARNEL_TOLVU_SINGLEINSTANCEAPPLICATION_H

#include "platform/ProcessLock.h"
#include <QObject>
#include <QTimer>

namespace tolvu {

/// Tells whether this process is the first one to run under a key, and lets later processes
/// announce themselves to the first one. The first instance holds a lock that the system releases
/// when it ends, however it ends; a later one leaves a launch mark beside the lock, which the first
/// polls. Both lie in a folder only the user can reach, so another user can neither hold the lock
/// nor fake a launch.
class SingleInstanceApplication : public QObject {
    Q_OBJECT
public:
    explicit SingleInstanceApplication(QString const& key, QObject* parent = nullptr);
    ~SingleInstanceApplication() override;

    /// Also true when the lock could not be tried at all: better two instances than none.
    bool isFirstInstance() const { return isFirstInstance_; }
    /// False when the lock could not be tried, or a later instance could not leave its mark.
    bool isValid() const { return problem_.isEmpty(); }
    /// What went wrong when the instance is not valid, for the log.
    QString const& problem() const { return problem_; }

    /// The folder of the lock and the launch mark: the user's runtime folder, or when that cannot be
    /// had (or is not the user's own), a folder of the user's cache made private.
    static QString lockFolder();

signals:
    void anotherInstanceWasLaunched();

private slots:
    void onTimer();

private:
    void tryLock(QString const& folder, QString const& key);
    void startAsFirstInstance();
    void announceToFirstInstance();

    QString launchMarkPath_;
    platform::ProcessLock lock_;
    QTimer timer_;
    bool isFirstInstance_ = true;
    QString problem_;
};

} // namespace tolvu

#endif
