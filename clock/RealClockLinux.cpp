#include "RealClock.h"

#include <ctime>

namespace pomelk {

// CLOCK_BOOTTIME, unlike CLOCK_MONOTONIC, goes on while the computer is suspended.
std::int64_t elapsedMs() {
    timespec ts{};
    ::clock_gettime(CLOCK_BOOTTIME, &ts);
    return std::int64_t{ts.tv_sec} * 1000 + ts.tv_nsec / 1'000'000;
}

} // namespace pomelk
