#pragma once

#include <chrono>
#include <cstdint>

namespace pomelk {

// The parts of a time of day, as a date-time value splits into them.
struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// A local wall-clock date and time held as whole milliseconds since 30 December 1899 00:00.
// Whole milliseconds make every split exact: the value is already at the nearest
// millisecond, and the second is the whole second with the milliseconds dropped.
// A time of day alone has date part 0, so it lies in [0, one day).
class DateTime {
public:
    static constexpr std::int64_t kMsPerDay = 86'400'000;

    constexpr DateTime() = default;

    static constexpr DateTime fromMs(std::int64_t ms) { return DateTime(ms); }
    static constexpr DateTime fromTime(int hour, int minute, int second, int millisecond = 0) {
        return DateTime(((std::int64_t{hour} * 60 + minute) * 60 + second) * 1000 + millisecond);
    }
    static constexpr DateTime fromDateTime(std::chrono::year_month_day date, TimeOfDay time) {
        // 25569 days lie between 30 December 1899 and 1 January 1970.
        const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count() + 25569;
        return DateTime(days * kMsPerDay +
                        fromTime(time.hour, time.minute, time.second, time.millisecond).ms());
    }

    constexpr std::int64_t ms() const { return ms_; }

    // The calendar date, also for values before 1899.
    constexpr std::chrono::year_month_day date() const {
        const std::int64_t days = (ms_ - timeOfDayMs()) / kMsPerDay - 25569;
        return std::chrono::year_month_day(std::chrono::sys_days(std::chrono::days(days)));
    }

    // Milliseconds since midnight, also for values before 1899 (floored, never negative).
    constexpr std::int64_t timeOfDayMs() const {
        const std::int64_t r = ms_ % kMsPerDay;
        return r < 0 ? r + kMsPerDay : r;
    }
    constexpr TimeOfDay timeOfDay() const {
        const std::int64_t t = timeOfDayMs();
        return TimeOfDay{static_cast<int>(t / 3'600'000), static_cast<int>(t / 60'000 % 60),
                         static_cast<int>(t / 1000 % 60), static_cast<int>(t % 1000)};
    }

    constexpr DateTime addMs(std::int64_t ms) const { return DateTime(ms_ + ms); }
    constexpr DateTime operator-(DateTime other) const { return DateTime(ms_ - other.ms_); }
    constexpr bool operator==(const DateTime&) const = default;

private:
    constexpr explicit DateTime(std::int64_t ms) : ms_(ms) {}
    std::int64_t ms_ = 0;
};

// One reading of the real clock: the local wall-clock time, and how far ahead of UTC the
// local time zone stood then, in seconds (daylight-saving time included).
struct RealTime {
    DateTime local;
    std::int32_t utcOffsetS = 0;
};

} // namespace pomelk
