/*
 * Makes one Mersenne Twister, seeded once from std::random_device, and a uniform distribution over
 * [min, max] with both ends included. Each get() draws under a mutex, so threads can share one
 * generator.
 */
#include "tolvu/RandomNumberGenerator.h"
#include "tolvu/Exception.h"
#include <QString>

namespace tolvu {

namespace {

// Runs inside the constructor's initialiser list, so the bounds are checked before the
// distribution is built from them.
int checkedMin(int min, int max)
{
    if (min > max)
        throw Exception(QStringLiteral("%1(): invalid min and max value. min must be <= max.")
                            .arg(QStringLiteral("tolvu::RandomNumberGenerator::RandomNumberGenerator")));
    return min;
}

} // namespace

RandomNumberGenerator::RandomNumberGenerator(int min, int max)
    : engine_(std::random_device()())
    , distribution_(checkedMin(min, max), max)
{
}

int RandomNumberGenerator::get()
{
    // The draw changes the state of both the engine and the distribution, so two threads must
    // never draw at the same time.
    std::lock_guard<std::mutex> const lock(mutex_);
    return distribution_(engine_);
}

} // namespace tolvu
