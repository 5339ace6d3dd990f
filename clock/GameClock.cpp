/*
 * Applies timer ticks and newly set times to a ClockState owned elsewhere, restarting the counter
 * whenever the game time is set so that minutes already included are not counted twice.
 */
#include "GameClock.h"

#include "GameTime.h"

namespace pomelk {

GameClock::GameClock(ClockState& state, std::int64_t elapsedMs) : state_(state) {
    counter_.restart(elapsedMs);
}

void GameClock::setFromRealTime(RealTime now, std::int64_t elapsedMs) {
    const std::int32_t calibratedOffsetS = state_.iSvrStartUtcOffset.value_or(now.utcOffsetS);
    CalcGameTime(state_, now.local.addMs(std::int64_t{calibratedOffsetS - now.utcOffsetS} * 1000));
    counter_.restart(elapsedMs);
}

void GameClock::setGameTime(std::int32_t halfDay, std::int32_t hour, std::int32_t minute,
                            RealTime now, std::int64_t elapsedMs) {
    state_.i_cb_T1 = halfDay;
    state_.i_cb_T2 = hour;
    state_.i_cb_T3 = minute;
    // Reads the three fields just stored, so it must follow them.
    state_.tSvrStartTime = CalcSvrStartTime(state_, now.local);
    state_.iSvrStartUtcOffset = now.utcOffsetS;
    counter_.restart(elapsedMs);
}

TickPlan GameClock::tick(std::int64_t elapsedMs, std::int64_t minuteMs) {
    // Bypasses the counter, so a minute falling due here stays owed to a later counting tick.
    if (state_.blSetNow != 0)
        return PlanTick(state_, 0);
    return PlanTick(state_, counter_.advance(elapsedMs, minuteMs));
}

} // namespace pomelk
