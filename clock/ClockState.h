#pragma once

#include "DateTime.h"

#include <cstdint>
#include <optional>

namespace pomelk {

// A boolean stored in four bytes: -1 for true, 0 for false; any non-zero value counts as true.
using Bool4 = std::int32_t;
inline constexpr Bool4 kTrue4 = -1;
inline constexpr Bool4 kFalse4 = 0;
constexpr Bool4 toBool4(bool b) {
    return b ? kTrue4 : kFalse4;
}

// The game clock's state, held by the main window for the whole run. The names are those of
// the settings keys and of the dialog's controls they mirror. A game or alarm time is a
// half-day index (0 morning, non-zero afternoon), an hour 0..11 and a minute 0..59; values
// read from a hand-edited settings file may lie outside those ranges and are kept as read.
struct ClockState {
    std::int32_t i_cb_T1 = 0;
    std::int32_t i_cb_T2 = 0;
    std::int32_t i_cb_T3 = 0;
    std::int32_t i_cb_A1 = 0;
    std::int32_t i_cb_A2 = 0;
    std::int32_t i_cb_A3 = 0;
    Bool4 bl_ch_Alarm = kFalse4;
    Bool4 bl_ch_Sound = kFalse4;
    Bool4 blSetNow = kFalse4;    // the next tick refreshes the display instead of counting
    Bool4 bl_TorA_isT = kFalse4; // the dialog was confirmed on its time side
    DateTime tSvrStartTime;      // real time of day, modulo two hours, at which a game day begins
    // Seconds ahead of UTC that the local time stood at when tSvrStartTime was worked out: the
    // game keeps its own time when the clocks go forward or back. None for a start offset
    // stored before it was kept, which is then taken as given in the local time now.
    std::optional<std::int32_t> iSvrStartUtcOffset;
};

} // namespace pomelk
