/*
 * Runs PlanTick on hand-built clock states and checks both the returned plan and the state left
 * behind. A tick with blSetNow set redraws the time as it stands and clears the flag; a tick
 * without it moves the game time on by one minute before matching the alarm. PlanTick changes the
 * state in place, so the order of calls on one state matters.
 */
#include "clock/Tick.h"

#include <gtest/gtest.h>

using namespace pomelk;

namespace {

ClockState alarmAt(int a1, int a2, int a3, Bool4 alarm, Bool4 sound) {
    ClockState s;
    s.i_cb_A1 = a1;
    s.i_cb_A2 = a2;
    s.i_cb_A3 = a3;
    s.bl_ch_Alarm = alarm;
    s.bl_ch_Sound = sound;
    return s;
}

TEST(Tick, RefreshingTickRedrawsAndMatchesWithoutAdvancing) {
    ClockState s = alarmAt(1, 7, 36, kTrue4, kTrue4);
    s.i_cb_T1 = 1;
    s.i_cb_T2 = 7;
    s.i_cb_T3 = 36;
    s.blSetNow = kTrue4;
    const TickPlan plan = PlanTick(s);
    EXPECT_TRUE(plan.refreshing);
    EXPECT_EQ(plan.alarmText, QStringLiteral("午後 07:36"));
    EXPECT_TRUE(plan.alarmLabelsEnabled);
    EXPECT_EQ(plan.gameText, QStringLiteral("午後 07:36"));
    EXPECT_TRUE(plan.alarmFires);
    EXPECT_TRUE(plan.soundWanted);
    EXPECT_EQ(s.i_cb_T3, 36);
    EXPECT_EQ(s.blSetNow, kFalse4);

    // blSetNow is cleared, so the same minute does not match again on the next tick.
    const TickPlan next = PlanTick(s);
    EXPECT_FALSE(next.refreshing);
    EXPECT_EQ(next.gameText, QStringLiteral("午後 07:37"));
    EXPECT_FALSE(next.alarmFires);
}

TEST(Tick, AnyNonZeroBooleanCounts) {
    // The flags are 2 and 7, so code that compared them with one fixed true value would fail here.
    ClockState s = alarmAt(0, 0, 1, 2, 7);
    s.blSetNow = 1;
    const TickPlan plan = PlanTick(s);
    EXPECT_TRUE(plan.refreshing);
    EXPECT_FALSE(plan.alarmFires); // refreshing: the game time stays at 午前 00:00
    const TickPlan counted = PlanTick(s);
    EXPECT_TRUE(counted.alarmFires);
    EXPECT_TRUE(counted.soundWanted);
}

TEST(Tick, CountingTickFiresOncePerGameDay) {
    ClockState s = alarmAt(0, 5, 0, kTrue4, kFalse4);
    s.i_cb_T1 = 0;
    s.i_cb_T2 = 4;
    s.i_cb_T3 = 58;
    std::vector<int> fired;
    // From 04:58 the first tick gives 04:59 and the second 05:00, the alarm time. A day takes 2 x
    // 12 x 60 = 1440 ticks, so the next matches come at ticks 1442 and 2882.
    for (int tick = 1; tick <= 3 * 1440; ++tick) {
        const TickPlan plan = PlanTick(s);
        EXPECT_FALSE(plan.refreshing);
        EXPECT_FALSE(plan.soundWanted);
        if (plan.alarmFires)
            fired.push_back(tick);
    }
    EXPECT_EQ(fired, (std::vector<int>{2, 2 + 1440, 2 + 2 * 1440}));
}

TEST(Tick, DisabledAlarmNeverFiresButIsShown) {
    ClockState s = alarmAt(0, 0, 0, kFalse4, kTrue4);
    s.blSetNow = kTrue4;
    const TickPlan plan = PlanTick(s);
    EXPECT_FALSE(plan.alarmLabelsEnabled);
    EXPECT_EQ(plan.alarmText, QStringLiteral("午前 00:00"));
    EXPECT_FALSE(plan.alarmFires);
    EXPECT_FALSE(plan.soundWanted);
    // A whole game day passes through 00:00, the alarm time, once more.
    for (int tick = 0; tick < 1440; ++tick)
        ASSERT_FALSE(PlanTick(s).alarmFires);
}

TEST(Tick, OutOfRangeAlarmNeverMatches) {
    for (const auto& [a1, a2, a3] :
         {std::tuple{0, 12, 0}, {0, 123, 0}, {2, 0, 0}, {0, 0, 60}, std::tuple{-1, 0, 0}}) {
        ClockState s = alarmAt(a1, a2, a3, kTrue4, kTrue4);
        // The first tick only refreshes, so the 1440 after it cover each minute of a day.
        s.blSetNow = kTrue4;
        ASSERT_FALSE(PlanTick(s).alarmFires);
        for (int tick = 0; tick < 1440; ++tick)
            ASSERT_FALSE(PlanTick(s).alarmFires) << a1 << " " << a2 << " " << a3;
    }
    ClockState shown = alarmAt(0, 123, 0, kTrue4, kFalse4);
    shown.blSetNow = kTrue4;
    EXPECT_EQ(PlanTick(shown).alarmText, QStringLiteral("午前 23:00"));
}

} // namespace
