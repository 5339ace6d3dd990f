#pragma once

#include "ClockState.h"
#include "Tick.h"
#include "TickCounter.h"

#include <cstdint>

namespace pomelk {

// The game clock as the window runs it: the game time and the alarm in the clock state, and
// the count of ticks that keeps the game time in step with the real time that has passed.
// Whenever the game time is set, the count restarts from it.
class GameClock {
public:
    // Counting starts at elapsedMs, from the game time the state holds.
    GameClock(ClockState& state, std::int64_t elapsedMs);

    // The game time that the start offset gives for the real time now; the local time is first
    // taken back to the offset from UTC that was in force when the start offset was worked out.
    void setFromRealTime(RealTime now, std::int64_t elapsedMs);

    // The game time as the user entered it; the start offset is worked out from it and the
    // real time now.
    void setGameTime(std::int32_t halfDay, std::int32_t hour, std::int32_t minute, RealTime now,
                     std::int64_t elapsedMs);

    // One tick of the timer, whose period is a game minute: refreshing when blSetNow is set,
    // otherwise counting on by every minute due since the count restarted.
    TickPlan tick(std::int64_t elapsedMs, std::int64_t minuteMs);

private:
    ClockState& state_;
    TickCounter counter_;
};

} // namespace pomelk
