#ifndef VARNEL_TOLVU_RANDOMNUMBERGENERATOR_H
#define VARNEL_TOLVU_RANDOMNUMBERGENERATOR_H

#include <mutex>
#include <random>

namespace tolvu {

/// Uniformly distributed integers over an inclusive range. One generator may be shared between
/// threads: every draw is serialised.
class RandomNumberGenerator {
public:
    /// Throws tolvu::Exception when min > max.
    RandomNumberGenerator(int min, int max);
    RandomNumberGenerator(RandomNumberGenerator const&) = delete;
    RandomNumberGenerator& operator=(RandomNumberGenerator const&) = delete;

    int get();

private:
    std::mutex mutex_;
    std::mt19937 engine_;
    std::uniform_int_distribution<int> distribution_;
};

} // namespace tolvu

#endif
