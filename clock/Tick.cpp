#include "Tick.h"

#include "GameTime.h"
#include "TimeText.h"

namespace pomelk {

TickPlan PlanTick(ClockState& state, std::int64_t minutes) {
    TickPlan plan;
    if (state.blSetNow != 0) {
        plan.refreshing = true;
        plan.alarmText = MakeTimeText(state.i_cb_A1, state.i_cb_A2, state.i_cb_A3);
        plan.alarmLabelsEnabled = state.bl_ch_Alarm != 0;
        state.blSetNow = kFalse4;
    } else {
        for (std::int64_t i = 0; i < minutes; ++i)
            IncT1T2T3(state);
    }
    plan.gameText = MakeTimeText(state.i_cb_T1, state.i_cb_T2, state.i_cb_T3);
    plan.alarmFires = state.bl_ch_Alarm != 0 && state.i_cb_T1 == state.i_cb_A1 &&
                      state.i_cb_T2 == state.i_cb_A2 && state.i_cb_T3 == state.i_cb_A3;
    plan.soundWanted = plan.alarmFires && state.bl_ch_Sound != 0;
    return plan;
}

} // namespace pomelk
