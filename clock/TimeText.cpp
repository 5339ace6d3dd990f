/*
 * Formats a game time for display without checking its ranges.
 */
#include "TimeText.h"

namespace pomelk {
namespace {

QString twoDigits(std::int32_t n) {
    // 7 gives "007" and keeps "07"; 12 gives "0012" and keeps "12".
    return (QStringLiteral("00") + QString::number(n)).right(2);
}

} // namespace

QString MakeTimeText(std::int32_t halfDay, std::int32_t hour, std::int32_t minute) {
    const QString word = halfDay != 0 ? QStringLiteral("午後 ") : QStringLiteral("午前 ");
    return word + twoDigits(hour) + u':' + twoDigits(minute);
}

} // namespace pomelk
