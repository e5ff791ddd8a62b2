#ifndef VARNEL_UI_UPDATECHECKWORKER_H
#define VARNEL_UI_UPDATECHECKWORKER_H

#include "data/LatestVersionInfo.h"
#include "data/VersionNumber.h"
#include <QObject>

/// One update check, run on a thread of its own. It talks to the rest of the program through its
/// signals only (they cross threads, so they are queued), and logs through queued calls of the
/// debug log. The check concludes that no update is available and touches no network.
class UpdateCheckWorker : public QObject {
    Q_OBJECT
public:
    /// `skipVersion` is the version the user chose to skip, invalid when none is to be skipped.
    explicit UpdateCheckWorker(VersionNumber skipVersion, QObject* parent = nullptr);

    VersionNumber const& skipVersion() const { return skipVersion_; }

signals:
    void finished();
    void updateIsAvailable(SpLatestVersionInfo lastestVersionInfo);
    void noUpdateIsAvailable();
    void error(QString message);

public slots:
    void run();

private:
    void check();

    VersionNumber skipVersion_;
};

#endif
