#pragma once

#include "RegionalTime.h"
#include "clock/DateTime.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace pomelk {

// The text forms of the settings file's values.

// An optional "+" or "-", then decimal digits within the 32-bit signed range, or a
// hexadecimal number after "$", "x", "X", "0x" or "0X" that fits in 32 bits and is taken as a
// 32-bit pattern. Nothing may follow the digits.
std::optional<std::int32_t> parseInteger(QStringView text);
QString integerText(std::int32_t value);

// A boolean is written as "1" or "0" and read as an integer: any non-zero value is true.
QString boolText(bool value);

// A time of day under the regional settings: an optional designator (the regional one or "AM"
// or "PM", any case), the hour, optionally the separator and minutes, then optionally the
// separator and seconds and after them the decimal separator and milliseconds, and, if none
// came first, an optional designator after; blanks around the parts are skipped. The result
// has date part 0.
std::optional<DateTime> parseTimeOfDay(QStringView text, const RegionalTime& regional);

// The long time form: hour, separator, two-digit minutes, separator, two-digit seconds, with
// the designator before or after it, a blank between, under a 12-hour clock.
QString timeOfDayText(DateTime time, const RegionalTime& regional);

} // namespace pomelk
