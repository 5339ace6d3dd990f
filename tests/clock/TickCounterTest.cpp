#include "clock/Tick.h"
#include "clock/TickCounter.h"
#include "clock/TimeText.h"

#include <gtest/gtest.h>
#include <vector>

using namespace pomelk;

namespace {

constexpr std::int64_t kMinute = 5000;

// The minutes each tick advances, for ticks at the given elapsed times after a restart at 1000.
std::vector<std::int64_t> stepsAt(const std::vector<std::int64_t>& tickTimes) {
    TickCounter counter;
    counter.restart(1000);
    std::vector<std::int64_t> steps;
    for (const std::int64_t t : tickTimes)
        steps.push_back(counter.advance(1000 + t, kMinute));
    return steps;
}

struct CounterCase {
    const char* name;
    std::vector<std::int64_t> tickTimes; // ms after the restart
    std::vector<std::int64_t> steps;
};

class TickCounterTest : public testing::TestWithParam<CounterCase> {};

TEST_P(TickCounterTest, AdvancesByOneOrCatchesUp) {
    EXPECT_EQ(stepsAt(GetParam().tickTimes), GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, TickCounterTest,
    testing::Values(
        // The timer started a little before the restart, so its ticks come just short of
        // each whole period.
        CounterCase{"OnTime", {4990, 9990, 14990, 19990}, {1, 1, 1, 1}},
        CounterCase{"LateButWithinAPeriod", {9999, 14999, 19999}, {1, 1, 1}},
        // Timer slack that bunches ticks together never adds minutes of its own.
        CounterCase{"EarlyAndBunched", {1000, 1200, 1400, 9000}, {1, 1, 1, 1}},
        // Stopped for 40 s after the second tick: the late tick makes up the eight missed.
        CounterCase{"StoppedForty", {5000, 10000, 52000, 57000, 62000}, {1, 1, 8, 1, 1}},
        // One missed tick is already two minutes behind.
        CounterCase{"OneMissed", {5000, 15001}, {1, 2}},
        // An hour of sleep is 720 game minutes.
        CounterCase{"AnHourAsleep", {5000, 3'605'000}, {1, 720}}),
    [](const testing::TestParamInfo<CounterCase>& info) { return std::string(info.param.name); });

TEST(TickCounter, RestartForgetsTheOldCount) {
    TickCounter counter;
    counter.restart(0);
    EXPECT_EQ(counter.advance(5000, kMinute), 1);
    counter.restart(100'000);
    EXPECT_EQ(counter.advance(102'000, kMinute), 1);
    EXPECT_EQ(counter.advance(140'000, kMinute), 7);
}

TEST(TickCounter, ShorterPeriodsCountTheSame) {
    TickCounter counter;
    counter.restart(0);
    EXPECT_EQ(counter.advance(100, 100), 1);
    EXPECT_EQ(counter.advance(4200, 100), 41);
}

TEST(Tick, CatchUpLandsWhereTheTicksWouldHaveAndSkipsAlarmsOnTheWay) {
    ClockState s;
    s.i_cb_T1 = 0;
    s.i_cb_T2 = 11;
    s.i_cb_T3 = 50;
    s.bl_ch_Alarm = kTrue4;
    s.i_cb_A1 = 1; // 午後 00:05 lies on the way from 午前 11:50 to 午後 00:10
    s.i_cb_A2 = 0;
    s.i_cb_A3 = 5;
    const TickPlan jumped = PlanTick(s, 20);
    EXPECT_EQ(jumped.gameText, QStringLiteral("午後 00:10"));
    EXPECT_FALSE(jumped.alarmFires);

    s.i_cb_A3 = 30; // the minute a catch-up lands on is matched as usual
    EXPECT_TRUE(PlanTick(s, 20).alarmFires);
    EXPECT_EQ(s.i_cb_T3, 30);

    // A whole game day and more comes round to the same minute plus the rest.
    PlanTick(s, 1440 + 3);
    EXPECT_EQ(MakeTimeText(s.i_cb_T1, s.i_cb_T2, s.i_cb_T3), QStringLiteral("午後 00:33"));
}

TEST(Tick, RefreshingTickIgnoresTheMinutes) {
    ClockState s;
    s.blSetNow = kTrue4;
    EXPECT_EQ(PlanTick(s, 7).gameText, QStringLiteral("午前 00:00"));
}

} // namespace
