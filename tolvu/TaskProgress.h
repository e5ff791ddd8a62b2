#ifndef VARNEL_TOLVU_TASKPROGRESS_H
#define VARNEL_TOLVU_TASKPROGRESS_H

#include <QtGlobal>
#include <atomic>

namespace tolvu {

/// How far a long piece of work running on another thread has come, and whether the person asked
/// to stop it. The worker reports and polls; the user interface reads and cancels. Every member may
/// be used from any thread.
class TaskProgress {
public:
    void setTotal(qint64 total) { total_.store(total); }
    void setDone(qint64 done) { done_.store(done); }
    qint64 total() const { return total_.load(); }
    qint64 done() const { return done_.load(); }
    /// Done as a share of the total, 0 to 1000; 0 while the total is unknown.
    int perMille() const;

    void cancel() { cancelled_.store(true); }
    bool isCancelled() const { return cancelled_.load(); }

private:
    std::atomic<qint64> total_ { 0 };
    std::atomic<qint64> done_ { 0 };
    std::atomic<bool> cancelled_ { false };
};

/// For workers that may run with no one watching.
inline bool isCancelled(TaskProgress const* progress)
{
    return progress && progress->isCancelled();
}

} // namespace tolvu

#endif
