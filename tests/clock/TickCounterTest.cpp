#include "clock/TickCounter.h"

#include "clock/Tick.h"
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

struct CatchUpCase {
    const char* name;
    std::int64_t minutes; // from 午前 11:50
    std::int32_t alarmMinuteOfDay;
    Bool4 alarm;
    const char* shown;
    bool fires;
};

class CatchUpTest : public testing::TestWithParam<CatchUpCase> {};

// A catch-up lands where the ticks would have, and an enabled alarm on the way rings once.
TEST_P(CatchUpTest, LandsAndRingsForAlarmsOnTheWay) {
    const CatchUpCase& c = GetParam();
    ClockState s;
    s.i_cb_T1 = 0;
    s.i_cb_T2 = 11;
    s.i_cb_T3 = 50;
    s.bl_ch_Alarm = c.alarm;
    s.bl_ch_Sound = kTrue4;
    s.i_cb_A1 = c.alarmMinuteOfDay / 720;
    s.i_cb_A2 = c.alarmMinuteOfDay % 720 / 60;
    s.i_cb_A3 = c.alarmMinuteOfDay % 60;
    const TickPlan plan = PlanTick(s, c.minutes);
    EXPECT_EQ(plan.gameText, QString::fromUtf8(c.shown));
    EXPECT_EQ(plan.alarmFires, c.fires);
    EXPECT_EQ(plan.soundWanted, c.fires);
}

constexpr std::int32_t k1150 = 11 * 60 + 50;

INSTANTIATE_TEST_SUITE_P(
    Tick, CatchUpTest,
    testing::Values(
        // 午後 00:05 lies on the way from 午前 11:50 to 午後 00:10.
        CatchUpCase{"AlarmPassedOver", 20, 12 * 60 + 5, kTrue4, "午後 00:10", true},
        CatchUpCase{"AlarmOnTheMinuteReached", 20, 12 * 60 + 10, kTrue4, "午後 00:10", true},
        CatchUpCase{"AlarmOnTheFirstMinute", 20, k1150 + 1, kTrue4, "午後 00:10", true},
        CatchUpCase{"AlarmJustAhead", 20, 12 * 60 + 11, kTrue4, "午後 00:10", false},
        // The minute shown before the jump has had its tick already.
        CatchUpCase{"AlarmOnTheMinuteLeft", 20, k1150, kTrue4, "午後 00:10", false},
        CatchUpCase{"AlarmOff", 20, 12 * 60 + 5, kFalse4, "午後 00:10", false},
        // A whole game day and more passes every minute, and still rings once.
        CatchUpCase{"MoreThanADay", 1440 + 3, k1150, kTrue4, "午前 11:53", true},
        CatchUpCase{"AWeekAsleep", 7 * 24 * 720 + 10, 3 * 60, kTrue4, "午後 00:00", true}),
    [](const testing::TestParamInfo<CatchUpCase>& info) { return std::string(info.param.name); });

TEST(Tick, RefreshingTickIgnoresTheMinutes) {
    ClockState s;
    s.blSetNow = kTrue4;
    EXPECT_EQ(PlanTick(s, 7).gameText, QStringLiteral("午前 00:00"));
}

} // namespace
