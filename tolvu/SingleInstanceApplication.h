#ifndef VARNEL_TOLVU_SINGLEINSTANCEAPPLICATION_H
#define VARNEL_TOLVU_SINGLEINSTANCEAPPLICATION_H

#include "platform/ProcessLock.h"
#include <QObject>
#include <QTimer>

namespace tolvu {

/// Tells whether this process is the first one to run on a folder (the profile's data folder), and
/// lets later processes announce themselves to the first one. The first instance holds a lock on a
/// file of that folder, which the system releases when it ends, however it ends; a later one leaves
/// a launch mark beside the lock, which the first polls. Tying both to the folder itself, rather than
/// to a runtime folder that depends on the environment, keeps a second start from another terminal,
/// `sudo -E` or `ssh -X` out of a profile already in use.
class SingleInstanceApplication : public QObject {
    Q_OBJECT
public:
    /// `folder` must exist and be the user's own (only the user can reach it).
    explicit SingleInstanceApplication(QString const& folder, QObject* parent = nullptr);
    ~SingleInstanceApplication() override;

    /// True when this process holds the lock.
    bool isFirstInstance() const { return standing_ == Standing::First; }
    /// True when the lock could not be tried at all (the lock file cannot be opened or created), so
    /// that whether another instance runs is unknown: the caller must not run as if first.
    bool lockFailed() const { return standing_ == Standing::Unknown; }
    /// False when the lock could not be tried, or a later instance could not leave its mark.
    bool isValid() const { return problem_.isEmpty(); }
    /// What went wrong when the instance is not valid, for the log and the user.
    QString const& problem() const { return problem_; }

    /// The lock file in `folder`; it exists while a first instance runs.
    static QString lockFilePath(QString const& folder);

signals:
    void anotherInstanceWasLaunched();

private slots:
    void onTimer();

private:
    enum class Standing { First, Later, Unknown };

    void startAsFirstInstance();
    void announceToFirstInstance();

    QString launchMarkPath_;
    platform::ProcessLock lock_;
    QTimer timer_;
    Standing standing_ = Standing::Unknown;
    QString problem_;
};

} // namespace tolvu

#endif
