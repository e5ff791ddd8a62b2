#ifndef VARNEL_TESTS_SUPPORT_VARNELPROCESSES_H
#define VARNEL_TESTS_SUPPORT_VARNELPROCESSES_H

#include <QProcess>
#include <memory>
#include <vector>

namespace testsupport {

class PrivateHome;

/// Starts the real executable as a user would, each run in a private home, and stops every run it
/// started when asked or when it goes, so a failing test leaves no instance behind.
class VarnelProcesses {
public:
    explicit VarnelProcesses(QString executable);
    ~VarnelProcesses();
    VarnelProcesses(VarnelProcesses const&) = delete;
    VarnelProcesses& operator=(VarnelProcesses const&) = delete;

    /// Starts a run; the object keeps it until stopAll().
    QProcess* start(PrivateHome const& home);
    /// Ends every run still going and forgets them all.
    void stopAll();
    /// Ends a run politely (SIGTERM), killing it only when it does not end within a bounded wait.
    static void stop(QProcess& process);

private:
    QString executable_;
    std::vector<std::unique_ptr<QProcess>> processes_;
};

} // namespace testsupport

#endif
