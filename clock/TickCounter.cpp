#include "TickCounter.h"

namespace pomelk {

std::int64_t TickCounter::advance(std::int64_t elapsedMs, std::int64_t minuteMs) {
    const std::int64_t due = (elapsedMs - anchorMs_) / minuteMs;
    // A tick late by less than a whole period is normal timer slack; only whole missed ticks
    // are made up.
    const std::int64_t minutes = due - counted_ >= 2 ? due - counted_ : 1;
    counted_ += minutes;
    return minutes;
}

} // namespace pomelk
