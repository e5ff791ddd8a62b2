#ifndef VARNEL_PLATFORM_UNIXSIGNALWATCHER_H
#define VARNEL_PLATFORM_UNIXSIGNALWATCHER_H

#include <QObject>

class QSocketNotifier;

namespace platform {

/// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the main thread, so the program can end
/// its event loop and run its exit sequence instead of dying on the spot. The handler only writes
/// the signal number into a pipe that the event loop watches. One watcher at a time; on systems
/// without these signals it never fires.
class UnixSignalWatcher : public QObject {
    Q_OBJECT
public:
    explicit UnixSignalWatcher(QObject* parent = nullptr);
    ~UnixSignalWatcher() override;

    /// From now on a signal also sets a deadline: a process whose main thread has not taken the
    /// signal in `seconds` is ended by the system (SIGALRM), however busy that thread is. 0 sets none.
    /// Once the main thread has taken a signal, its exit sequence may take as long as it needs: no
    /// later signal sets the deadline again.
    void setExitDeadline(int seconds);

    /// Delivers a signal that arrived but is not yet taken, at once, as the event loop would. Work that
    /// keeps the main thread from its event loop for long calls it between steps: it is cheap when no
    /// signal is pending, and a signal taken here no longer runs into the deadline.
    static void takePendingSignals();

signals:
    void terminationRequested(int signalNumber);

private:
    void onPipeReadable();

    QSocketNotifier* notifier_ = nullptr;
    int readEnd_ = -1;
    int writeEnd_ = -1;
};

} // namespace platform

#endif
