/*
 * Owns every run it starts and stops them all when destroyed. Each stop sends a terminate request
 * and waits up to 10 seconds. If the run has not ended, it kills the run and waits up to 5 seconds
 * more.
 */
#include "support/VarnelProcesses.h"
#include "support/PrivateHome.h"

namespace testsupport {

namespace {

int const kPoliteStopMs = 10000;
int const kKillMs = 5000;

} // namespace

VarnelProcesses::VarnelProcesses(QString executable)
    : executable_(std::move(executable))
{
}

VarnelProcesses::~VarnelProcesses()
{
    stopAll();
}

QProcess* VarnelProcesses::start(PrivateHome const& home)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(home.environment());
    // Standard error goes to the test's own output, while standard output stays readable for
    // waitForOutput().
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(executable_, {});
    processes_.push_back(std::move(process));
    return processes_.back().get();
}

void VarnelProcesses::stopAll()
{
    for (auto const& process : processes_)
        stop(*process);
    processes_.clear();
}

void VarnelProcesses::stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    // Politely first, so the run goes through its exit sequence.
    process.terminate();
    if (process.waitForFinished(kPoliteStopMs))
        return;
    process.kill();
    process.waitForFinished(kKillMs);
}

} // namespace testsupport
