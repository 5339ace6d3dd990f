#include "RegionalTime.h"

#include <QLocale>
#include <optional>

namespace pomelk {
namespace {

// What a QLocale time format says about the hour, the designator and the separator.
struct FormatFacts {
    int hourDigits = 0;         // 1 for "H" or "h", 2 for "HH" or "hh"; 0 without an hour
    bool hasDesignator = false; // "AP", "ap", "A" or "a"
    bool designatorFirst = false;
    QString hourToMinute; // the literal text between the hour and the minutes
};

FormatFacts scanFormat(const QString& format) {
    FormatFacts facts;
    bool betweenHourAndMinute = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype next = i + 1;
        QString literal;
        if (c == u'\'') {
            // A quoted literal; two quotes in a row stand for one.
            const qsizetype close = format.indexOf(u'\'', next);
            const qsizetype end = close < 0 ? format.size() : close;
            literal = close == next ? QStringLiteral("'") : format.mid(next, end - next);
            next = end + 1;
        } else {
            while (next < format.size() && format.at(next) == c)
                ++next;
            literal = format.mid(i, next - i);
        }
        if (c == u'H' || c == u'h') {
            if (facts.hourDigits == 0) {
                facts.hourDigits = next - i >= 2 ? 2 : 1;
                betweenHourAndMinute = true;
            }
        } else if (c == u'm') {
            betweenHourAndMinute = false;
        } else if (c == u'A' || c == u'a' || c == u'P' || c == u'p') {
            if (!facts.hasDesignator)
                facts.designatorFirst = facts.hourDigits == 0;
            facts.hasDesignator = true;
        } else if (betweenHourAndMinute) {
            facts.hourToMinute += literal;
        }
        i = next;
    }
    return facts;
}

std::optional<QString> usableSeparator(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    for (const QChar c : text) {
        if (c.isLetterOrNumber() || c.isSpace())
            return std::nullopt;
    }
    return text;
}

} // namespace

RegionalTime RegionalTime::fromLocale(const QLocale& locale) {
    const FormatFacts longFacts = scanFormat(locale.timeFormat(QLocale::LongFormat));
    const FormatFacts shortFacts = scanFormat(locale.timeFormat(QLocale::ShortFormat));
    RegionalTime r;
    r.timeSeparator =
        usableSeparator(longFacts.hourToMinute)
            .value_or(usableSeparator(shortFacts.hourToMinute).value_or(QStringLiteral(":")));
    r.leadingZero = longFacts.hourDigits == 2;
    r.twelveHour = longFacts.hasDesignator;
    r.designatorFirst = longFacts.designatorFirst;
    // Without designators a 12-hour text could not be read back; "AM" and "PM" always can.
    if (!locale.amText().isEmpty() && !locale.pmText().isEmpty()) {
        r.amText = locale.amText();
        r.pmText = locale.pmText();
    }
    r.decimalSeparator = locale.decimalPoint();
    return r;
}

namespace {

RegionalTime& current() {
    static RegionalTime regional = RegionalTime::fromLocale(QLocale::system());
    return regional;
}

} // namespace

const RegionalTime& currentRegionalTime() {
    return current();
}

void setCurrentRegionalTime(const RegionalTime& regional) {
    current() = regional;
}

} // namespace pomelk
