#include "tolvu/SingleInstanceApplication.h"
#include <cstring>

namespace tolvu {

namespace {

int const kPollIntervalMs = 200;
qint32 const kNothingToReport = 0;
qint32 const kAnotherInstanceLaunched = 1;

} // namespace

SingleInstanceApplication::SingleInstanceApplication(QString const& key, QObject* parent)
    : QObject(parent)
{
    releaseStaleSegment(key);
    sharedMemory_.setKey(key);
    isFirstInstance_ = sharedMemory_.create(sizeof(qint32), QSharedMemory::ReadWrite);
    if (isFirstInstance_)
        startAsFirstInstance();
    else
        announceToFirstInstance();
}

SingleInstanceApplication::~SingleInstanceApplication() = default;

// Where shared memory outlives its processes (System V), a first instance that was killed leaves
// its segment behind, and every later start would take itself for a second instance. Attaching
// and detaching removes a segment that nobody else holds; a live first instance keeps its own.
void SingleInstanceApplication::releaseStaleSegment(QString const& key)
{
    QSharedMemory probe(key);
    if (probe.attach())
        probe.detach();
}

void SingleInstanceApplication::startAsFirstInstance()
{
    if (!writeFlag(kNothingToReport))
        return;
    connect(&timer_, &QTimer::timeout, this, &SingleInstanceApplication::onTimer);
    timer_.start(kPollIntervalMs);
}

void SingleInstanceApplication::announceToFirstInstance()
{
    if (!sharedMemory_.attach(QSharedMemory::ReadWrite)) {
        isValid_ = false;
        return;
    }
    writeFlag(kAnotherInstanceLaunched);
}

bool SingleInstanceApplication::writeFlag(qint32 value)
{
    if (!sharedMemory_.lock()) {
        isValid_ = false;
        return false;
    }
    std::memcpy(sharedMemory_.data(), &value, sizeof(value));
    sharedMemory_.unlock();
    return true;
}

void SingleInstanceApplication::onTimer()
{
    if (!sharedMemory_.lock())
        return;
    qint32 flag = kNothingToReport;
    std::memcpy(&flag, sharedMemory_.data(), sizeof(flag));
    bool const launched = flag == kAnotherInstanceLaunched;
    if (launched)
        std::memcpy(sharedMemory_.data(), &kNothingToReport, sizeof(kNothingToReport));
    sharedMemory_.unlock();
    if (launched)
        emit anotherInstanceWasLaunched();
}

} // namespace tolvu
