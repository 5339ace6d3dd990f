#pragma once

#include "ClockState.h"

namespace pomelk {

// A game day lasts two real hours: the game clock runs twelve times as fast as the real one.
inline constexpr int kMinutesPerGameDay = 1440;
inline constexpr int kGameSecondsPerRealSecond = 12;
inline constexpr int kGameSecondsPerHalfDay = 43200;

// The start offset used when the settings file holds none.
inline constexpr DateTime kDefaultSvrStartTime = DateTime::fromTime(0, 22, 0);

// Sets the game time (i_cb_T1..3) from the start offset and the local time now.
void CalcGameTime(ClockState& state, DateTime now);

// The start offset at which the game time in i_cb_T1..3 began at the current whole real
// second: a time of day from 00:00:00 to 01:59:59 in whole seconds.
DateTime CalcSvrStartTime(const ClockState& state, DateTime now);

// Moves the game time on by one game minute.
void IncT1T2T3(ClockState& state);

} // namespace pomelk
