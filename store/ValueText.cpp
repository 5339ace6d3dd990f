/*
 * Turns the text of settings values into integers and times of day, and back again. parseInteger
 * strips a sign and picks a base, then leaves the digits to parseHex or parseDecimal, which refuse
 * a stray character or too large a value. parseTimeOfDay walks its text through a TimeScanner,
 * each step taking up where the last one stopped, and checks the ranges only once the whole text
 * has been used. A text that does not fit gives std::nullopt, never a partial value.
 */
#include "ValueText.h"

namespace pomelk {
namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

std::optional<std::uint32_t> parseHex(QStringView digits) {
    if (digits.isEmpty())
        return std::nullopt;
    // Held in 64 bits so that a ninth significant digit shows up as too large instead of wrapping:
    // "FFFFFFFF" passes, "100000000" does not, and leading zeros cost nothing.
    std::uint64_t value = 0;
    for (const auto c : digits) {
        const int d = hexDigit(c);
        if (d < 0)
            return std::nullopt;
        value = value * 16 + static_cast<unsigned>(d);
        if (value > 0xFFFF'FFFFu)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

// Up to the limit; a larger value is no number at all.
std::optional<std::uint64_t> parseDecimal(QStringView digits, std::uint64_t limit) {
    if (digits.isEmpty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const auto c : digits) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

QString twoDigits(int n) {
    return QString::number(n).rightJustified(2, u'0');
}

// Reads a time of day from left to right, skipping blanks before each part.
class TimeScanner {
public:
    explicit TimeScanner(QStringView text) : text_(text) {}

    bool take(QStringView word, Qt::CaseSensitivity cs = Qt::CaseSensitive) {
        skipBlanks();
        // Every text starts with an empty word, so without the first test an empty amText would
        // match at once and mark any time as morning.
        if (word.isEmpty() || !text_.sliced(pos_).startsWith(word, cs))
            return false;
        pos_ += word.size();
        return true;
    }

    // true for the afternoon designator, false for the morning one.
    std::optional<bool> designator(const RegionalTime& r) {
        if (take(r.amText, Qt::CaseInsensitive) || take(u"AM", Qt::CaseInsensitive))
            return false;
        if (take(r.pmText, Qt::CaseInsensitive) || take(u"PM", Qt::CaseInsensitive))
            return true;
        return std::nullopt;
    }

    std::optional<int> number() {
        skipBlanks();
        qsizetype end = pos_;
        while (end < text_.size() && isDigit(text_.at(end)))
            ++end;
        // Any value above 9999 is out of range for every part.
        const auto n = parseDecimal(text_.sliced(pos_, end - pos_), 9999);
        // The digits are passed over even when they are refused; parseTimeOfDay gives up then, so
        // no later step reads on from there.
        pos_ = end;
        if (!n)
            return std::nullopt;
        return static_cast<int>(*n);
    }

    bool atEnd() {
        skipBlanks();
        return pos_ == text_.size();
    }

private:
    void skipBlanks() {
        while (pos_ < text_.size() && text_.at(pos_) == u' ')
            ++pos_;
    }

    QStringView text_;
    qsizetype pos_ = 0;
};

} // namespace

std::optional<std::int32_t> parseInteger(QStringView text) {
    auto startsWith = [&text](char16_t c) { return text.startsWith(QChar(c)); };
    bool negative = false;
    if (startsWith(u'+') || startsWith(u'-')) {
        negative = startsWith(u'-');
        text = text.sliced(1);
    }
    std::optional<std::uint32_t> pattern;
    if (startsWith(u'0') && text.size() > 1 && (text[1] == u'x' || text[1] == u'X')) {
        pattern = parseHex(text.sliced(2));
    } else if (startsWith(u'$') || startsWith(u'x') || startsWith(u'X')) {
        pattern = parseHex(text.sliced(1));
    } else {
        // The negative side reaches one further: "-2147483648" gives the pattern 0x80000000, which
        // the negation below leaves as it is and the cast reads as the lowest value.
        const auto value = parseDecimal(text, negative ? 2147483648u : 2147483647u);
        if (value)
            pattern = static_cast<std::uint32_t>(*value);
    }
    if (!pattern)
        return std::nullopt;
    // Negating the unsigned pattern wraps without overflow, so "$FFFFFFFF" gives -1 and
    // "-$FFFFFFFF" gives 1.
    return static_cast<std::int32_t>(negative ? 0u - *pattern : *pattern);
}

QString integerText(std::int32_t value) {
    return QString::number(value);
}

QString boolText(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

std::optional<DateTime> parseTimeOfDay(QStringView text, const RegionalTime& regional) {
    TimeScanner scan(text);
    std::optional<bool> afternoon = scan.designator(regional);
    const bool designatorFirst = afternoon.has_value();
    const auto hour = scan.number();
    if (!hour)
        return std::nullopt;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    if (scan.take(regional.timeSeparator)) {
        const auto m = scan.number();
        if (!m)
            return std::nullopt;
        minute = *m;
        if (scan.take(regional.timeSeparator)) {
            const auto s = scan.number();
            if (!s)
                return std::nullopt;
            second = *s;
            if (scan.take(regional.decimalSeparator)) {
                // A count of milliseconds, not a fraction: "5" after the decimal separator is 5
                // ms, not half a second.
                const auto ms = scan.number();
                if (!ms)
                    return std::nullopt;
                millisecond = *ms;
            }
        }
    }
    // Tried only when none came first, so a second designator stays unread and atEnd refuses the
    // text.
    if (!designatorFirst)
        afternoon = scan.designator(regional);
    if (!scan.atEnd())
        return std::nullopt;

    int h = *hour;
    if (afternoon) {
        if (h < 1 || h > 12)
            return std::nullopt;
        // 12 counts as 0 within its half day: 12 AM becomes 0, 12 PM stays 12 and 7 PM becomes 19.
        h = h % 12 + (*afternoon ? 12 : 0);
    }
    if (h >= 24 || minute >= 60 || second >= 60 || millisecond >= 1000)
        return std::nullopt;
    return DateTime::fromTime(h, minute, second, millisecond);
}

QString timeOfDayText(DateTime time, const RegionalTime& regional) {
    const TimeOfDay t = time.timeOfDay();
    int hour = t.hour;
    if (regional.twelveHour)
        hour = hour % 12 == 0 ? 12 : hour % 12;
    const QString clock = (regional.leadingZero ? twoDigits(hour) : QString::number(hour)) +
                          regional.timeSeparator + twoDigits(t.minute) + regional.timeSeparator +
                          twoDigits(t.second);
    if (!regional.twelveHour)
        return clock;
    // Chosen by the 24-hour value, since hour has been folded by now: 0 and 12 both show as 12.
    const QString& designator = t.hour < 12 ? regional.amText : regional.pmText;
    return regional.designatorFirst ? designator + u' ' + clock : clock + u' ' + designator;
}

} // namespace pomelk
