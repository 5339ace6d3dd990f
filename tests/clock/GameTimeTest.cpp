/*
 * Checks the conversion between local time and game time, in which a game minute lasts five real
 * seconds and a game day two real hours. CalcGameTime goes from a start offset and a moment to the
 * game minute, CalcSvrStartTime goes back from an entered minute to the offset, and IncT1T2T3
 * steps the minute on. All three work on the fields of a ClockState, so the checks fill a fresh
 * one and mostly compare its fields as a GameMinute.
 */
#include "clock/GameTime.h"

#include "tests/support/TestNames.h"

#include <gtest/gtest.h>

using namespace pomelk;
using namespace pomelk::test;
using namespace std::chrono;

namespace {

struct GameMinute {
    int t1, t2, t3;
};

// GoogleTest finds this by the argument's type and prints failed comparisons with it; otherwise
// they would show as raw bytes.
void PrintTo(const GameMinute& g, std::ostream* os) {
    *os << g.t1 << ", " << g.t2 << ", " << g.t3;
}

GameMinute gameTimeOf(const ClockState& s) {
    return {s.i_cb_T1, s.i_cb_T2, s.i_cb_T3};
}

bool operator==(const GameMinute& a, const GameMinute& b) {
    return a.t1 == b.t1 && a.t2 == b.t2 && a.t3 == b.t3;
}

DateTime at(int h, int n, int s, int ms, year_month_day date = 2026y / December / 17) {
    return DateTime::fromDateTime(date, {h, n, s, ms});
}

GameMinute calc(DateTime start, DateTime now) {
    ClockState s;
    s.tSvrStartTime = start;
    CalcGameTime(s, now);
    return gameTimeOf(s);
}

// Real local time to game time under the default start offset 00:22:00.
struct RealToGame {
    TimeOfDay real;
    GameMinute game;
};

class RealToGameTable : public testing::TestWithParam<RealToGame> {};

TEST_P(RealToGameTable, GivesTheGameMinute) {
    const auto& [r, g] = GetParam();
    EXPECT_EQ(calc(kDefaultSvrStartTime, at(r.hour, r.minute, r.second, r.millisecond)), g);
    // The date plays no part.
    EXPECT_EQ(calc(kDefaultSvrStartTime,
                   at(r.hour, r.minute, r.second, r.millisecond, 2000y / February / 29)),
              g);
}

std::string realTimeName(const testing::TestParamInfo<RealToGame>& info) {
    const TimeOfDay& t = info.param.real;
    return "At" + numbersName({t.hour, t.minute, t.second, t.millisecond});
}

// At 12:00 with the offset 00:22, 41,880 s have passed; less five whole game days of 7,200 s that
// leaves 5,880 s, or 1,176 game minutes, which is 19:36 and so {1, 7, 36}. Before 00:22 the
// difference is negative and wraps into the game day before: one millisecond short gives {1, 11,
// 59}.
INSTANTIATE_TEST_SUITE_P(
    DefaultOffset, RealToGameTable,
    testing::Values(RealToGame{{0, 22, 0, 0}, {0, 0, 0}}, RealToGame{{0, 22, 4, 999}, {0, 0, 0}},
                    RealToGame{{0, 22, 5, 0}, {0, 0, 1}}, RealToGame{{0, 27, 0, 0}, {0, 1, 0}},
                    RealToGame{{1, 22, 0, 0}, {1, 0, 0}}, RealToGame{{0, 21, 59, 999}, {1, 11, 59}},
                    RealToGame{{2, 22, 0, 0}, {0, 0, 0}}, RealToGame{{9, 41, 17, 250}, {1, 3, 51}},
                    RealToGame{{12, 0, 0, 0}, {1, 7, 36}},
                    RealToGame{{23, 59, 59, 999}, {1, 7, 35}},
                    RealToGame{{0, 0, 0, 0}, {1, 7, 36}}),
    realTimeName);

// Entered game time to start offset, each row also taken back through CalcGameTime.
struct EnteredToOffset {
    GameMinute entered;
    TimeOfDay now;
    TimeOfDay offset;
};

class EnteredToOffsetTable : public testing::TestWithParam<EnteredToOffset> {};

TEST_P(EnteredToOffsetTable, GivesTheStartOffsetAndRoundTrips) {
    const auto& [entered, n, o] = GetParam();
    ClockState s;
    s.i_cb_T1 = entered.t1;
    s.i_cb_T2 = entered.t2;
    s.i_cb_T3 = entered.t3;
    const DateTime now = at(n.hour, n.minute, n.second, n.millisecond);
    const DateTime offset = CalcSvrStartTime(s, now);
    EXPECT_EQ(offset, DateTime::fromTime(o.hour, o.minute, o.second));
    // The offset drops the milliseconds of now, which makes the elapsed time less than a second
    // longer; it still lies within the entered minute, so the way back gives the same one.
    EXPECT_EQ(calc(offset, now), entered);
}

// The moment belongs in the name: two rows enter {1, 7, 36}, and test names must not repeat.
std::string enteredName(const testing::TestParamInfo<EnteredToOffset>& info) {
    const GameMinute& e = info.param.entered;
    const TimeOfDay& n = info.param.now;
    return "Entered" + numbersName({e.t1, e.t2, e.t3}) + "At" +
           numbersName({n.hour, n.minute, n.second, n.millisecond});
}

// {1, 11, 59} is minute 1,439, or 7,195 s into the game day. Taken from midnight that is -7,195 s,
// and adding 7,200 s gives the offset 00:00:05.
INSTANTIATE_TEST_SUITE_P(Rows, EnteredToOffsetTable,
                         testing::Values(EnteredToOffset{{1, 7, 36}, {12, 0, 0, 0}, {0, 22, 0}},
                                         EnteredToOffset{{1, 7, 36}, {12, 0, 4, 999}, {0, 22, 4}},
                                         EnteredToOffset{{0, 0, 0}, {12, 0, 3, 750}, {0, 0, 3}},
                                         EnteredToOffset{{1, 11, 59}, {0, 0, 0, 0}, {0, 0, 5}},
                                         EnteredToOffset{
                                             {0, 11, 59}, {10, 15, 30, 500}, {1, 15, 35}},
                                         EnteredToOffset{{1, 3, 0}, {18, 40, 2, 0}, {1, 25, 2}}),
                         enteredName);

// One game minute forward.
struct MinuteForward {
    GameMinute before;
    GameMinute after;
};

class MinuteForwardTable : public testing::TestWithParam<MinuteForward> {};

TEST_P(MinuteForwardTable, Advances) {
    const auto& [before, after] = GetParam();
    ClockState s;
    s.i_cb_T1 = before.t1;
    s.i_cb_T2 = before.t2;
    s.i_cb_T3 = before.t3;
    IncT1T2T3(s);
    EXPECT_EQ(gameTimeOf(s), after);
}

std::string beforeName(const testing::TestParamInfo<MinuteForward>& info) {
    const GameMinute& g = info.param.before;
    return "From" + numbersName({g.t1, g.t2, g.t3});
}

INSTANTIATE_TEST_SUITE_P(Rows, MinuteForwardTable,
                         testing::Values(MinuteForward{{0, 0, 0}, {0, 0, 1}},
                                         MinuteForward{{0, 3, 59}, {0, 4, 0}},
                                         MinuteForward{{0, 11, 59}, {1, 0, 0}},
                                         MinuteForward{{1, 11, 59}, {0, 0, 0}},
                                         MinuteForward{{1, 5, 30}, {1, 5, 31}},
                                         // any non-zero half-day index is the afternoon
                                         MinuteForward{{5, 11, 59}, {0, 0, 0}}),
                         beforeName);

TEST(IncT1T2T3, AGameDayOf1440TicksComesBackToTheStart) {
    ClockState s;
    s.i_cb_T1 = 1;
    s.i_cb_T2 = 7;
    s.i_cb_T3 = 36;
    for (int tick = 1; tick <= 1440; ++tick) {
        IncT1T2T3(s);
        // Coming back early would mean a shorter cycle that also ends at the start after 1,440
        // steps, such as one of 720.
        if (tick < 1440) {
            ASSERT_FALSE((gameTimeOf(s) == GameMinute{1, 7, 36})) << "after " << tick;
        }
    }
    EXPECT_EQ(gameTimeOf(s), (GameMinute{1, 7, 36}));
}

TEST(CalcGameTime, OffsetIsTakenModuloTwoHoursAndToTheMillisecond) {
    const DateTime now = at(12, 0, 0, 0);
    // The offsets differ by 4 hours here and by 22 in the next line, both whole numbers of
    // two-hour game days.
    EXPECT_EQ(calc(DateTime::fromTime(5, 22, 0), now), calc(DateTime::fromTime(1, 22, 0), now));
    EXPECT_EQ(calc(DateTime::fromTime(22, 22, 0), now), calc(kDefaultSvrStartTime, now));
    // An offset of 00:22:00.001 puts 00:22:05.000 one millisecond short of the first minute.
    EXPECT_EQ(calc(DateTime::fromTime(0, 22, 0, 1), at(0, 22, 5, 0)), (GameMinute{0, 0, 0}));
    EXPECT_EQ(calc(DateTime::fromTime(0, 22, 0, 1), at(0, 22, 5, 1)), (GameMinute{0, 0, 1}));
}

TEST(CalcGameTime, OneHourDaylightSavingStepFlipsTheHalfDay) {
    // Local wall-clock time jumps from 01:59:59.999 to 03:00:00.000: the game time moves by
    // twelve game hours, not by one game minute.
    const GameMinute before = calc(kDefaultSvrStartTime, at(1, 59, 59, 999));
    // 03:00 is 9,480 s after the offset; less one game day that leaves 2,280 s, or 456 game
    // minutes: 7:36 in the morning half.
    const GameMinute after = calc(kDefaultSvrStartTime, at(3, 0, 0, 0));
    EXPECT_EQ(before, (GameMinute{1, 7, 35}));
    EXPECT_EQ(after, (GameMinute{0, 7, 36}));
}

TEST(CalcSvrStartTime, EnteringTheComputedTimeMovesTheOffsetByUnderFiveSeconds) {
    // 1,237 shares no factor with 5,000, so the moments fall at many different points within the
    // five seconds of a game minute.
    for (int ms = 0; ms < 7'200'000; ms += 1'237) {
        const DateTime now = at(0, 22, 0, 0).addMs(ms);
        ClockState s;
        s.tSvrStartTime = kDefaultSvrStartTime;
        CalcGameTime(s, now);
        const std::int64_t moved = CalcSvrStartTime(s, now).ms() - kDefaultSvrStartTime.ms();
        const std::int64_t wrapped = (moved + 7'200'000) % 7'200'000;
        // CalcGameTime drops up to 4,999 ms into the minute and CalcSvrStartTime drops what is
        // under a second, so 4,000 is the most that can remain.
        ASSERT_LE(wrapped, 4'000) << "at " << ms;
        ASSERT_EQ(wrapped % 1000, 0);
    }
}

} // namespace
