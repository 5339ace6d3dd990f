#pragma once

#include <QString>

class QLocale;

namespace pomelk {

// The user's regional settings that shape a time of day written as text.
struct RegionalTime {
    QString timeSeparator = QStringLiteral(":");
    bool leadingZero = false;     // the hour always in two digits
    bool twelveHour = false;      // hours 1 to 12 with a morning or afternoon designator
    bool designatorFirst = false; // the designator stands before the time
    QString amText = QStringLiteral("AM");
    QString pmText = QStringLiteral("PM");
    QString decimalSeparator = QStringLiteral(".");

    // Taken from the locale's long time format. Where that format spells the hour and the
    // minutes in words (as Japanese does with 時 and 分), the separator comes from the short
    // format instead, and ":" where neither has one.
    static RegionalTime fromLocale(const QLocale& locale);

    bool operator==(const RegionalTime&) const = default;
};

// The settings that times in the settings file are read and written under. Taken from the
// system's locale at first use; the window sets them again when the system announces a
// change of locale.
const RegionalTime& currentRegionalTime();
void setCurrentRegionalTime(const RegionalTime& regional);

} // namespace pomelk
