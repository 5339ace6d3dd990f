/*
 * Pins down DateTime as a count of milliseconds from midnight on 30 December 1899, which may be
 * negative. The tests build values from dates and times, then check the raw count, the split into
 * parts and steps across midnight.
 */
#include "clock/DateTime.h"

#include <gtest/gtest.h>

using namespace pomelk;
using namespace std::chrono;

TEST(DateTime, DaysCountFromThe30thOfDecember1899) {
    EXPECT_EQ(DateTime::fromDateTime(1899y / December / 30, {}).ms(), 0);
    EXPECT_EQ(DateTime::fromDateTime(1900y / January / 1, {}).ms(), 2 * DateTime::kMsPerDay);
    // 1 January 1970 is day 25569.
    EXPECT_EQ(DateTime::fromDateTime(1970y / January / 1, {6, 0, 0, 0}).ms(),
              25569 * DateTime::kMsPerDay + 6 * 3'600'000);
}

TEST(DateTime, SplitDropsMillisecondsFromTheSecond) {
    const TimeOfDay t = DateTime::fromDateTime(2026y / June / 1, {23, 59, 59, 999}).timeOfDay();
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.minute, 59);
    EXPECT_EQ(t.second, 59);
    EXPECT_EQ(t.millisecond, 999);
}

TEST(DateTime, ArithmeticIsExactAcrossMidnightAndDates) {
    const DateTime midnight = DateTime::fromDateTime(2026y / March / 1, {});
    const DateTime before = midnight.addMs(-1);
    EXPECT_EQ(before, DateTime::fromDateTime(2026y / February / 28, {23, 59, 59, 999}));
    // One millisecond taken off midnight lands in the day before, at 23:59:59.999, so the part
    // reads 999 and not -1.
    EXPECT_EQ((midnight - DateTime::fromTime(0, 0, 0, 1)).timeOfDay().millisecond, 999);
    // Before 1899 the time of day still counts forward from midnight.
    EXPECT_EQ(DateTime::fromMs(-1).timeOfDayMs(), DateTime::kMsPerDay - 1);
}
