/*
 * Converts between real time and game time through the start offset, and steps the game time by
 * minutes; the two conversions are inverses down to whole real seconds.
 */
#include "GameTime.h"

namespace pomelk {

void CalcGameTime(ClockState& state, DateTime now) {
    const TimeOfDay d = (now - state.tSvrStartTime).timeOfDay();
    // A start of 00:22:00 and a now of 01:00:00 give p = 2280, g = 27360 and so 07:36, morning.
    const int p = (d.hour % 2) * 3600 + d.minute * 60 + d.second; // real seconds into the game day
    const int g = kGameSecondsPerRealSecond * p;
    const int h = g / 3600;
    const int m = (g - 3600 * h) / 60;
    if (h > 11) {
        state.i_cb_T1 = 1;
        state.i_cb_T2 = h - 12;
    } else {
        state.i_cb_T1 = 0;
        state.i_cb_T2 = h;
    }
    state.i_cb_T3 = m;
}

DateTime CalcSvrStartTime(const ClockState& state, DateTime now) {
    // 64-bit so that out-of-range fields from the dialog cannot overflow.
    const std::int64_t a = std::int64_t{state.i_cb_T1} * kGameSecondsPerHalfDay +
                           std::int64_t{state.i_cb_T2} * 3600 + std::int64_t{state.i_cb_T3} * 60;
    const std::int64_t b = a / kGameSecondsPerRealSecond;
    // Flooring to the time of day lets the subtraction cross midnight: 00:10 less 30 minutes is
    // 23:40, kept as 01:40.
    const TimeOfDay q = now.addMs(-b * 1000).timeOfDay();
    return DateTime::fromTime(q.hour % 2, q.minute, q.second);
}

void IncT1T2T3(ClockState& state) {
    // Only exactly 60 carries, so a minute of 75 counts on without moving the hour.
    if (++state.i_cb_T3 != 60)
        return;
    state.i_cb_T3 = 0;
    if (++state.i_cb_T2 != 12)
        return;
    state.i_cb_T2 = 0;
    state.i_cb_T1 = state.i_cb_T1 == 0 ? 1 : 0;
}

} // namespace pomelk
