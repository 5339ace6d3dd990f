/*
 * Reads the system clock through Qt and rebuilds its local date and time as a DateTime.
 */
#include "RealClock.h"

#include <QDateTime>

namespace pomelk {

DateTime localDateTime(const QDateTime& instant) {
    const QDateTime local = instant.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    return DateTime::fromDateTime(
        std::chrono::year_month_day{std::chrono::year{d.year()},
                                    std::chrono::month{static_cast<unsigned>(d.month())},
                                    std::chrono::day{static_cast<unsigned>(d.day())}},
        TimeOfDay{t.hour(), t.minute(), t.second(), t.msec()});
}

RealTime nowLocal() {
    const QDateTime now = QDateTime::currentDateTime();
    // Both values come from one reading, so the offset belongs to that local time even around a
    // daylight-saving change.
    return {localDateTime(now), now.offsetFromUtc()};
}

} // namespace pomelk
