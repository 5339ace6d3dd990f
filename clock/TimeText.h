#pragma once

#include <QString>
#include <cstdint>

namespace pomelk {

// "午前 07:05": the half-day word with a blank, the hour and the minute in two digits each.
// Any integer is shown by taking the last two characters of "00" and its decimal text, so an
// hour of 123 shows as 23 and -1 as -1.
QString MakeTimeText(std::int32_t halfDay, std::int32_t hour, std::int32_t minute);

} // namespace pomelk
