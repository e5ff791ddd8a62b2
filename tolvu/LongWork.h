#ifndef VARNEL_TOLVU_LONGWORK_H
#define VARNEL_TOLVU_LONGWORK_H

#include <QString>
#include <functional>

namespace tolvu {

class TaskProgress;

/// How code below the user interface runs work that may take long (reading a large file), so that
/// the person sees its progress and can cancel it. The user interface installs the runner that
/// does so; without one (tests of the lower layers, tools) the work runs at once on the calling
/// thread and cannot be cancelled.
class LongWork {
public:
    using Work = std::function<void(TaskProgress&)>;
    /// Runs `work` to its end, or until it stops after a cancel; false when it was cancelled.
    using Runner = std::function<bool(QString const& title, QString const& label, Work const& work)>;

    static bool run(QString const& title, QString const& label, Work const& work);
    /// An empty runner puts the direct one back.
    static void setRunner(Runner runner);
};

} // namespace tolvu

#endif
