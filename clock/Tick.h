#pragma once

#include "ClockState.h"

#include <QString>
#include <cstdint>

namespace pomelk {

// What one run of the five-second tick decided, for the window to put on screen. The state
// is changed before any of it is shown, so a tick that runs inside an earlier tick's message
// box finds nothing half done.
struct TickPlan {
    bool refreshing = false;         // lbl_A's text and the alarm labels' state are redrawn
    QString alarmText;               // lbl_A's new text, on a refreshing tick
    bool alarmLabelsEnabled = false; // lbl_Asub and lbl_A enabled, on a refreshing tick
    QString gameText;                // lbl_T's new text, on every tick
    bool alarmFires = false;         // the game time has met the enabled alarm
    bool soundWanted = false;        // ... and the alarm sound is to be played
};

// One tick: a refreshing tick when blSetNow is set (which it clears), otherwise a counting
// tick that advances the game time by `minutes` (one, unless ticks were missed). A refreshing
// tick matches the alarm against the game time shown; a counting tick against every minute it
// reaches on the way, and fires once however many of them match.
TickPlan PlanTick(ClockState& state, std::int64_t minutes = 1);

} // namespace pomelk
