#pragma once

#include <cstdint>

namespace pomelk {

// Keeps the counted game time in step with the real time that has passed. Counting ticks
// advance the game time by one minute each, but ticks that never came (the computer slept,
// the process was stopped) would leave it behind for good; the counter notices that from an
// elapsed-time clock and lets the next tick make up the difference.
class TickCounter {
public:
    // Counting starts again from the game time now shown, at elapsedMs.
    void restart(std::int64_t elapsedMs) {
        anchorMs_ = elapsedMs;
        counted_ = 0;
    }

    // The game minutes a counting tick at elapsedMs advances: one, or every minute due since
    // the restart that has not been counted yet, once that is two or more.
    std::int64_t advance(std::int64_t elapsedMs, std::int64_t minuteMs);

private:
    std::int64_t anchorMs_ = 0;
    std::int64_t counted_ = 0;
};

} // namespace pomelk
