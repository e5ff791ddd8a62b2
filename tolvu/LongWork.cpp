/*
 * run() hands the work to the runner setRunner() installed; without one it runs the work directly
 * with a fresh TaskProgress and reports it as not cancelled.
 */
#include "tolvu/LongWork.h"
#include "tolvu/TaskProgress.h"

namespace tolvu {

namespace {

LongWork::Runner& installedRunner()
{
    static LongWork::Runner runner;
    return runner;
}

} // namespace

bool LongWork::run(QString const& title, QString const& label, Work const& work)
{
    if (installedRunner())
        return installedRunner()(title, label, work);
    TaskProgress progress;
    work(progress);
    return true;
}

void LongWork::setRunner(Runner runner)
{
    installedRunner() = std::move(runner);
}

} // namespace tolvu
