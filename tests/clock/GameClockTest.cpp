#include "clock/GameClock.h"

#include "clock/TimeText.h"

#include <gtest/gtest.h>

using namespace pomelk;
using namespace std::chrono;

namespace {

constexpr std::int64_t kMinuteMs = 5000;
constexpr std::int32_t kHourS = 3600;

RealTime at(year_month_day date, int h, int n, std::int32_t utcOffsetS) {
    return {DateTime::fromDateTime(date, {h, n, 0, 0}), utcOffsetS};
}

QString shown(const ClockState& s) {
    return MakeTimeText(s.i_cb_T1, s.i_cb_T2, s.i_cb_T3);
}

// The user sets 午後 07:36 at one moment and the clock is started again at another; between
// them `realHours` hours really passed, whatever the wall clock did meanwhile.
struct RestartCase {
    const char* name;
    RealTime calibrated;
    RealTime restarted;
    int realHours;
};

class RestartTest : public testing::TestWithParam<RestartCase> {};

// The game keeps its own time: started again, the clock shows what counting through would
// have shown, and counting through shows it too.
TEST_P(RestartTest, ShowsWhatCountingThroughWould) {
    const RestartCase& c = GetParam();
    ClockState calibrated;
    GameClock first(calibrated, 0);
    first.setGameTime(1, 7, 36, c.calibrated, 0);
    ASSERT_EQ(calibrated.iSvrStartUtcOffset, c.calibrated.utcOffsetS);

    ClockState counted = calibrated;
    GameClock counting(counted, 0);
    const std::int64_t elapsed = std::int64_t{c.realHours} * kHourS * 1000;
    counting.tick(elapsed, kMinuteMs);

    ClockState restarted;
    restarted.tSvrStartTime = calibrated.tSvrStartTime;
    restarted.iSvrStartUtcOffset = calibrated.iSvrStartUtcOffset;
    GameClock second(restarted, 0);
    second.setFromRealTime(c.restarted, 0);

    EXPECT_EQ(shown(restarted), shown(counted));
    // Two real hours are one game day.
    EXPECT_EQ(shown(restarted),
              c.realHours % 2 == 0 ? QStringLiteral("午後 07:36") : QStringLiteral("午前 07:36"));
}

constexpr year_month_day kSpringForward = 2026y / March / 29; // Europe: 02:00 CET is 03:00 CEST
constexpr year_month_day kFallBack = 2026y / October / 25;    // 03:00 CEST is 02:00 CET

INSTANTIATE_TEST_SUITE_P(
    GameClock, RestartTest,
    testing::Values(RestartCase{"ClocksGoForward", at(kSpringForward, 1, 0, kHourS),
                                at(kSpringForward, 4, 0, 2 * kHourS), 2},
                    RestartCase{"ClocksGoBack", at(kFallBack, 1, 0, 2 * kHourS),
                                at(kFallBack, 2, 0, kHourS), 2},
                    RestartCase{"ClocksGoBackOneHourLater", at(kFallBack, 1, 30, 2 * kHourS),
                                at(kFallBack, 1, 30, kHourS), 1},
                    // Berlin at noon, then Tokyo two real hours later.
                    RestartCase{"FlownToTokyo", at(kFallBack, 12, 0, kHourS),
                                at(kFallBack, 22, 0, 9 * kHourS), 2},
                    // India's half-hour offset moves the wall clock by six game hours.
                    RestartCase{"FlownToDelhi", at(kFallBack, 12, 0, kHourS),
                                at(kFallBack, 18, 30, 5 * kHourS + 1800), 2},
                    // Japan has no daylight saving: a day later at the same hour.
                    RestartCase{"JapanNextDay", at(kFallBack, 21, 0, 9 * kHourS),
                                at(2026y / October / 26, 21, 0, 9 * kHourS), 24}),
    [](const testing::TestParamInfo<RestartCase>& info) { return std::string(info.param.name); });

// Without daylight saving, and for a start offset stored before the offset from UTC was kept,
// the game time is that of the local time now, as it always was.
TEST(GameClock, LocalTimeAloneWhereTheOffsetNeverChangedOrIsUnknown) {
    const RealTime noonInTokyo = at(2026y / December / 17, 12, 0, 9 * kHourS);
    for (const std::optional<std::int32_t> stored :
         {std::optional<std::int32_t>{9 * kHourS}, std::optional<std::int32_t>{}}) {
        ClockState s;
        s.tSvrStartTime = DateTime::fromTime(0, 22, 0);
        s.iSvrStartUtcOffset = stored;
        GameClock clock(s, 0);
        clock.setFromRealTime(noonInTokyo, 0);
        EXPECT_EQ(shown(s), QStringLiteral("午後 07:36"));
        // Summer time in Berlin with a file from before: the wall clock is taken as it is.
        s.iSvrStartUtcOffset = stored ? std::optional<std::int32_t>{kHourS} : stored;
        clock.setFromRealTime(at(2026y / July / 1, 12, 0, 2 * kHourS), 0);
        EXPECT_EQ(shown(s), stored ? QStringLiteral("午前 07:36") : QStringLiteral("午後 07:36"));
    }
}

// Whenever the game time is set, the count of real time restarts from it.
TEST(GameClock, SettingTheGameTimeRestartsTheCount) {
    ClockState s;
    GameClock clock(s, 1000);
    const RealTime noon = at(2026y / December / 17, 12, 0, 0);
    clock.setGameTime(0, 0, 0, noon, 600'000);
    // Ten minutes had passed since the clock was made; none of them is counted now.
    EXPECT_EQ(clock.tick(600'000 + kMinuteMs, kMinuteMs).gameText, QStringLiteral("午前 00:01"));
    EXPECT_EQ(clock.tick(600'000 + 8 * kMinuteMs, kMinuteMs).gameText,
              QStringLiteral("午前 00:08"));

    clock.setFromRealTime(noon, 2'000'000);
    EXPECT_EQ(shown(s), QStringLiteral("午前 00:00"));
    EXPECT_EQ(clock.tick(2'000'000 + kMinuteMs, kMinuteMs).gameText, QStringLiteral("午前 00:01"));
}

TEST(GameClock, RefreshingTickNeitherCountsNorMovesTheCount) {
    ClockState s;
    GameClock clock(s, 0);
    s.blSetNow = kTrue4;
    const TickPlan refreshed = clock.tick(30 * kMinuteMs, kMinuteMs);
    EXPECT_TRUE(refreshed.refreshing);
    EXPECT_EQ(refreshed.gameText, QStringLiteral("午前 00:00"));
    // The next counting tick makes up every minute due since the count restarted.
    EXPECT_EQ(clock.tick(31 * kMinuteMs, kMinuteMs).gameText, QStringLiteral("午前 00:31"));
}

} // namespace
