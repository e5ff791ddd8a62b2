#include "platform/UnixSignalWatcher.h"
#include <QSocketNotifier>
#include <QtGlobal>
#include <atomic>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

#if defined(Q_OS_UNIX)

namespace {

int const kWatchedSignals[] = { SIGTERM, SIGINT, SIGHUP };
volatile sig_atomic_t signalPipeWriteEnd = -1;
volatile sig_atomic_t exitDeadlineSeconds = 0;
// Set once the main thread has taken a signal: from then on it runs the exit sequence, however long
// that takes, and no later signal sets a deadline again. Atomic, not only volatile: the handler may run
// on any thread.
std::atomic<bool> mainThreadTookASignal { false };
static_assert(std::atomic<bool>::is_always_lock_free, "used in a signal handler");
// Set by the handler, so that a busy main thread can tell without a system call that a byte waits in
// the pipe.
std::atomic<bool> signalPending { false };
UnixSignalWatcher* currentWatcher = nullptr;

extern "C" void writeSignalToPipe(int signalNumber)
{
    int const savedErrno = errno;
    // Armed before the main thread can see the signal, so that its answer always cancels the deadline
    // (the handler may run on another thread, while the main thread reads the pipe); and taken back
    // when the main thread answered an earlier signal meanwhile.
    if (exitDeadlineSeconds > 0 && !mainThreadTookASignal)
        ::alarm(unsigned(exitDeadlineSeconds));
    unsigned char const byte = static_cast<unsigned char>(signalNumber);
    signalPending = true;
    if (::write(signalPipeWriteEnd, &byte, 1) < 0) {
        // Nothing can be done inside a signal handler; the pipe is only full when signals pile up.
    }
    if (mainThreadTookASignal)
        ::alarm(0);
    errno = savedErrno;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int const signalNumber : kWatchedSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

UnixSignalWatcher::UnixSignalWatcher(QObject* parent)
    : QObject(parent)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    signalPipeWriteEnd = writeEnd_;
    notifier_ = new QSocketNotifier(qintptr(readEnd_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &UnixSignalWatcher::onPipeReadable);
    currentWatcher = this;
    setHandler(writeSignalToPipe);
}

UnixSignalWatcher::~UnixSignalWatcher()
{
    if (readEnd_ < 0)
        return;
    setHandler(SIG_DFL);
    currentWatcher = nullptr;
    signalPending = false;
    signalPipeWriteEnd = -1;
    exitDeadlineSeconds = 0;
    mainThreadTookASignal = false;
    ::close(readEnd_);
    ::close(writeEnd_);
}

void UnixSignalWatcher::setExitDeadline(int seconds)
{
    // The default action of SIGALRM ends the process, which is the point of the deadline.
    ::signal(SIGALRM, SIG_DFL);
    exitDeadlineSeconds = qMax(0, seconds);
}

void UnixSignalWatcher::onPipeReadable()
{
    // The main thread answered: it ends the program in order, however long saving takes. The
    // deadline only ends a program whose main thread is stuck.
    mainThreadTookASignal = true;
    if (exitDeadlineSeconds > 0)
        ::alarm(0);
    // Cleared before the pipe is read: a signal arriving meanwhile sets it again.
    signalPending = false;
    unsigned char byte = 0;
    while (::read(readEnd_, &byte, 1) == 1)
        emit terminationRequested(int(byte));
}

void UnixSignalWatcher::takePendingSignals()
{
    if (currentWatcher && signalPending)
        currentWatcher->onPipeReadable();
}

#else

UnixSignalWatcher::UnixSignalWatcher(QObject* parent)
    : QObject(parent)
{
}

UnixSignalWatcher::~UnixSignalWatcher() = default;

void UnixSignalWatcher::setExitDeadline(int seconds)
{
    Q_UNUSED(seconds);
}

void UnixSignalWatcher::onPipeReadable()
{
}

void UnixSignalWatcher::takePendingSignals()
{
}

#endif

} // namespace platform
