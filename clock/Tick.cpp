#include "Tick.h"

#include "GameTime.h"
#include "TimeText.h"

namespace pomelk {
namespace {

bool alarmMatches(const ClockState& state) {
    return state.bl_ch_Alarm != 0 && state.i_cb_T1 == state.i_cb_A1 &&
           state.i_cb_T2 == state.i_cb_A2 && state.i_cb_T3 == state.i_cb_A3;
}

} // namespace

TickPlan PlanTick(ClockState& state, std::int64_t minutes) {
    TickPlan plan;
    if (state.blSetNow != 0) {
        plan.refreshing = true;
        plan.alarmText = MakeTimeText(state.i_cb_A1, state.i_cb_A2, state.i_cb_A3);
        plan.alarmLabelsEnabled = state.bl_ch_Alarm != 0;
        state.blSetNow = kFalse4;
        plan.alarmFires = alarmMatches(state);
    } else {
        // A catch-up after sleep passes over minutes that no tick showed; an alarm among them
        // still rings, once and late, as a silent miss would be the worse fault. A jump of a
        // day or more passes over every minute of the day, so one day of it is enough.
        const std::int64_t steps = minutes < kMinutesPerGameDay
                                       ? minutes
                                       : kMinutesPerGameDay + minutes % kMinutesPerGameDay;
        for (std::int64_t i = 0; i < steps; ++i) {
            IncT1T2T3(state);
            plan.alarmFires = plan.alarmFires || alarmMatches(state);
        }
    }
    plan.gameText = MakeTimeText(state.i_cb_T1, state.i_cb_T2, state.i_cb_T3);
    plan.soundWanted = plan.alarmFires && state.bl_ch_Sound != 0;
    return plan;
}

} // namespace pomelk
