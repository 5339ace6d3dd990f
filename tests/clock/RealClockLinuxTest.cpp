/*
 * Checks that localDateTime follows the TZ variable of the process, by switching it to Berlin,
 * converting two UTC moments half a second apart and putting it back before comparing.
 */
#include "clock/RealClock.h"

#include <QDateTime>
#include <QTimeZone>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

using namespace pomelk;

// Local wall-clock time follows daylight-saving changes: in Berlin the clocks went from
// 02:00 to 03:00 on 29 March 2026 (01:00 UTC).
TEST(RealClock, LocalTimeFollowsDaylightSaving) {
    const char* old = std::getenv("TZ");
    // Copied, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    const QDateTime lastWinter(QDate(2026, 3, 29), QTime(0, 59, 59, 500), QTimeZone::utc());
    const DateTime before = localDateTime(lastWinter);
    const DateTime after = localDateTime(lastWinter.addMSecs(500));
    // A variable that was not set is removed again, since an empty TZ would mean UTC.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    EXPECT_EQ(before.timeOfDay().hour, 1);
    EXPECT_EQ(before.timeOfDay().millisecond, 500);
    EXPECT_EQ(after.timeOfDay().hour, 3);
    EXPECT_EQ(after.timeOfDay().minute, 0);
}
