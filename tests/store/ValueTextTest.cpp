/*
 * Fixes the textual forms of integers, booleans and times of day, both as read and as written.
 * Each parsing table pairs a text with the value it must give, or with nullopt where the parser
 * must refuse it. The time tables run against three regional settings, japanese(), american() and
 * the local designatorFirst(), so that separators, clock and designators are seen to come from the
 * setting. The last tests go the other way, from a DateTime to its text.
 */
#include "store/ValueText.h"

#include "StoreTestSupport.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>
#include <limits>

using namespace pomelk;
using namespace pomelk::test;

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// One text and what parseInteger must make of it; nullopt means the text is refused, which differs
// from a value of 0.
struct IntegerCase {
    const char16_t* text;
    std::optional<std::int32_t> value;
};

// GoogleTest finds this by the type of the argument and shows the text when a row fails, instead
// of the bytes of the struct.
void PrintTo(const IntegerCase& c, std::ostream* os) {
    *os << '"' << QString::fromUtf16(c.text).toStdString() << '"';
}

class IntegerTexts : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerTexts, Parse) {
    EXPECT_EQ(parseInteger(QString::fromUtf16(GetParam().text)), GetParam().value);
}

// The range is judged by value and not by the number of digits: 2147483647 behind twelve zeros is
// still kMax, while 2147483648 is refused and not clamped. The whole text has to be a number, so a
// blank at either end, a unit or a trailing note refuses it, and so does a full-width digit.
INSTANTIATE_TEST_SUITE_P(
    Decimal, IntegerTexts,
    testing::Values(IntegerCase{u"500", 500}, IntegerCase{u"+500", 500}, IntegerCase{u"-1", -1},
                    IntegerCase{u"0", 0}, IntegerCase{u"-0", 0}, IntegerCase{u"0005", 5},
                    IntegerCase{u"2147483647", kMax}, IntegerCase{u"-2147483648", kMin},
                    IntegerCase{u"0000000000002147483647", kMax},
                    IntegerCase{u"2147483648", std::nullopt},
                    IntegerCase{u"-2147483649", std::nullopt},
                    IntegerCase{u"99999999999999999999", std::nullopt},
                    IntegerCase{u"", std::nullopt}, IntegerCase{u"abc", std::nullopt},
                    IntegerCase{u"500px", std::nullopt}, IntegerCase{u"5.0e2", std::nullopt},
                    IntegerCase{u"500 ; note", std::nullopt}, IntegerCase{u" 5", std::nullopt},
                    IntegerCase{u"5 ", std::nullopt}, IntegerCase{u"+", std::nullopt},
                    IntegerCase{u"-", std::nullopt}, IntegerCase{u"++5", std::nullopt},
                    IntegerCase{u"+-5", std::nullopt}, IntegerCase{u"true", std::nullopt},
                    IntegerCase{u"５", std::nullopt}),
    [](const auto& info) { return textName(info.param.text); });

// The digits give a 32-bit pattern that is then read as signed, so $FFFFFFFF is -1. A sign stands
// before the prefix and negates that result: -$FFFFFFFF is 1, and -$80000000 comes back to kMin
// because 2147483648 has no 32-bit signed form. $100000000 needs a 33rd bit and is refused, though
// leading zeros may make the text longer than eight digits.
INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, IntegerTexts,
    testing::Values(IntegerCase{u"$1F4", 500}, IntegerCase{u"0x1f4", 500},
                    IntegerCase{u"0X1F4", 500}, IntegerCase{u"x1F4", 500},
                    IntegerCase{u"X1f4", 500}, IntegerCase{u"$FFFFFFFF", -1},
                    IntegerCase{u"$80000000", kMin}, IntegerCase{u"$7FFFFFFF", kMax},
                    IntegerCase{u"$0000000001F4", 500}, IntegerCase{u"-$1", -1},
                    IntegerCase{u"-0x10", -16}, IntegerCase{u"+$10", 16},
                    IntegerCase{u"-$FFFFFFFF", 1}, IntegerCase{u"-$80000000", kMin},
                    IntegerCase{u"$100000000", std::nullopt}, IntegerCase{u"$", std::nullopt},
                    IntegerCase{u"0x", std::nullopt}, IntegerCase{u"$1G", std::nullopt},
                    IntegerCase{u"$-5", std::nullopt}, IntegerCase{u"0x-1", std::nullopt},
                    IntegerCase{u"00x1", std::nullopt}, IntegerCase{u"#1F4", std::nullopt},
                    IntegerCase{u"$ 1", std::nullopt}),
    [](const auto& info) { return textName(info.param.text); });

TEST(ValueText, WrittenIntegersAndBooleans) {
    EXPECT_EQ(integerText(412), QStringLiteral("412"));
    EXPECT_EQ(integerText(-7), QStringLiteral("-7"));
    // The edge case for writing: kMin has no positive counterpart in 32 bits, so its digits can't
    // be had by negating it first.
    EXPECT_EQ(integerText(kMin), QStringLiteral("-2147483648"));
    EXPECT_EQ(boolText(true), QStringLiteral("1"));
    EXPECT_EQ(boolText(false), QStringLiteral("0"));
}

// 12-hour clock, designator first, leading zero, "." as the time separator and "," as the
// decimal separator.
RegionalTime designatorFirst() {
    RegionalTime r;
    r.timeSeparator = QStringLiteral(".");
    r.decimalSeparator = QStringLiteral(",");
    // Bears on the written hour, 1 as "01"; reading under this setting takes "PM 1.05" as well.
    r.leadingZero = true;
    r.twelveHour = true;
    // Settles where the designator is written. Reading takes it on either side, as the row with
    // "오후" at the end shows.
    r.designatorFirst = true;
    r.amText = QStringLiteral("오전");
    r.pmText = QStringLiteral("오후");
    return r;
}

struct TimeCase {
    const char16_t* text;
    std::optional<TimeOfDay> time;
};

void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << '"' << QString::fromUtf16(c.text).toStdString() << '"';
}

// Turns a row's fields into the DateTime the parser must return, and keeps a refusal as nullopt,
// so one comparison serves both kinds of row.
std::optional<DateTime> expected(const TimeCase& c) {
    if (!c.time)
        return std::nullopt;
    return DateTime::fromTime(c.time->hour, c.time->minute, c.time->second, c.time->millisecond);
}

constexpr std::nullopt_t kNone = std::nullopt;

class JapaneseTimes : public testing::TestWithParam<TimeCase> {};
TEST_P(JapaneseTimes, Parse) {
    EXPECT_EQ(parseTimeOfDay(QString::fromUtf16(GetParam().text), japanese()),
              expected(GetParam()));
}
// The digits after the decimal separator count milliseconds and are no decimal fraction: "30.5" is
// 30 s and 5 ms, "30.250" is 250 ms, and 1000 is out of range. They need the seconds before them,
// so "1:05.5" is refused. With a designator the hour runs from 1 to 12: 12 AM is 0, 12 PM stays 12
// and 1 PM is 13, while "13:00 PM" and "0:30 AM" are refused. Plain blanks around the parts are
// skipped, but the ideographic blank U+3000 is not.
INSTANTIATE_TEST_SUITE_P(
    Table, JapaneseTimes,
    testing::Values(
        TimeCase{u"0:22:00", TimeOfDay{0, 22}}, TimeCase{u"1:05:30", TimeOfDay{1, 5, 30}},
        TimeCase{u"01:05:30", TimeOfDay{1, 5, 30}}, TimeCase{u"1:05", TimeOfDay{1, 5}},
        TimeCase{u"13", TimeOfDay{13}}, TimeCase{u"1:5:7", TimeOfDay{1, 5, 7}},
        TimeCase{u"23:59:59", TimeOfDay{23, 59, 59}},
        TimeCase{u"1:05:30.250", TimeOfDay{1, 5, 30, 250}},
        TimeCase{u"1:05:30.5", TimeOfDay{1, 5, 30, 5}},
        TimeCase{u"  1 : 05 : 30  ", TimeOfDay{1, 5, 30}},
        TimeCase{u"午後 1:05:30", TimeOfDay{13, 5, 30}}, TimeCase{u"午後1:05", TimeOfDay{13, 5}},
        TimeCase{u"1:05:30 午前", TimeOfDay{1, 5, 30}},
        TimeCase{u"1:05:30 PM", TimeOfDay{13, 5, 30}}, TimeCase{u"pm 1:05", TimeOfDay{13, 5}},
        TimeCase{u"12:30 AM", TimeOfDay{0, 30}}, TimeCase{u"12:30 pM", TimeOfDay{12, 30}},
        TimeCase{u"", kNone}, TimeCase{u"   ", kNone}, TimeCase{u"25:00:00", kNone},
        TimeCase{u"24:00:00", kNone}, TimeCase{u"23:60", kNone}, TimeCase{u"1:05:60", kNone},
        TimeCase{u"1:05:30.1000", kNone}, TimeCase{u"1:05:", kNone}, TimeCase{u":05", kNone},
        TimeCase{u"1:05.5", kNone}, TimeCase{u"1:05:30,5", kNone}, TimeCase{u"1.05", kNone},
        TimeCase{u"13:00 PM", kNone}, TimeCase{u"0:30 AM", kNone}, TimeCase{u"AM 1:00 PM", kNone},
        TimeCase{u"1:05:30x", kNone}, TimeCase{u"１:05", kNone}, TimeCase{u"-1:00", kNone},
        TimeCase{u"1\u3000:05", kNone}, TimeCase{u"1:05:30 午前 午前", kNone}),
    [](const auto& info) { return textName(info.param.text); });

class AmericanTimes : public testing::TestWithParam<TimeCase> {};
TEST_P(AmericanTimes, Parse) {
    EXPECT_EQ(parseTimeOfDay(QString::fromUtf16(GetParam().text), american()),
              expected(GetParam()));
}
// A 12-hour setting still reads a time without a designator on the 24-hour clock: "1:05" is hour 1
// and "13:05:30" is hour 13. AM and PM are known under all three settings, but the Japanese words
// are refused here.
INSTANTIATE_TEST_SUITE_P(
    Table, AmericanTimes,
    testing::Values(
        TimeCase{u"12:22:00 AM", TimeOfDay{0, 22}}, TimeCase{u"1:05:30 PM", TimeOfDay{13, 5, 30}},
        TimeCase{u"12:00:00 PM", TimeOfDay{12}}, TimeCase{u"11:59:59 am", TimeOfDay{11, 59, 59}},
        TimeCase{u"PM 3:00", TimeOfDay{15}}, TimeCase{u"1:05", TimeOfDay{1, 5}},
        TimeCase{u"0:22:00", TimeOfDay{0, 22}}, TimeCase{u"13:05:30", TimeOfDay{13, 5, 30}},
        TimeCase{u"13:05:30 PM", kNone}, TimeCase{u"0:22:00 AM", kNone},
        TimeCase{u"午後 1:05", kNone}, TimeCase{u"1:05:30 P", kNone}),
    [](const auto& info) { return textName(info.param.text); });

class DesignatorFirstTimes : public testing::TestWithParam<TimeCase> {};
TEST_P(DesignatorFirstTimes, Parse) {
    EXPECT_EQ(parseTimeOfDay(QString::fromUtf16(GetParam().text), designatorFirst()),
              expected(GetParam()));
}
// The setting's separators replace the usual ones and are not added to them. A colon is refused,
// and so is "." before the milliseconds, where this setting has ",".
INSTANTIATE_TEST_SUITE_P(Table, DesignatorFirstTimes,
                         testing::Values(TimeCase{u"오후 01.05.30", TimeOfDay{13, 5, 30}},
                                         TimeCase{u"오전 12.22.00", TimeOfDay{0, 22}},
                                         TimeCase{u"01.05.30,250 오후", TimeOfDay{13, 5, 30, 250}},
                                         TimeCase{u"PM 1.05", TimeOfDay{13, 5}},
                                         TimeCase{u"1:05:30", kNone},
                                         TimeCase{u"1.05.30.250", kNone}),
                         [](const auto& info) { return textName(info.param.text); });

// One time and its text under each of the three settings.
struct WrittenCase {
    TimeOfDay time;
    const char16_t* japanese;
    const char16_t* american;
    const char16_t* designatorFirst;
};

// The Japanese text alone is enough to point to the row in a failure.
void PrintTo(const WrittenCase& c, std::ostream* os) {
    *os << QString::fromUtf16(c.japanese).toStdString();
}

class WrittenTimes : public testing::TestWithParam<WrittenCase> {};

TEST_P(WrittenTimes, InTheLongForm) {
    const auto& c = GetParam();
    const DateTime t =
        DateTime::fromTime(c.time.hour, c.time.minute, c.time.second, c.time.millisecond);
    EXPECT_EQ(timeOfDayText(t, japanese()), QString::fromUtf16(c.japanese));
    EXPECT_EQ(timeOfDayText(t, american()), QString::fromUtf16(c.american));
    EXPECT_EQ(timeOfDayText(t, designatorFirst()), QString::fromUtf16(c.designatorFirst));
}

// Named by its numbers and not by a text, because 1:05:30 and 1:05:30.999 are written alike and
// would give two tests the same name.
std::string timeName(const testing::TestParamInfo<WrittenCase>& info) {
    const TimeOfDay& t = info.param.time;
    return numbersName({t.hour, t.minute, t.second, t.millisecond});
}

// Milliseconds are cut off and not rounded: 30.999 s is still written as 30. On the 12-hour clock
// hour 0 is written as 12 AM, 12 as 12 PM and 13 as 1 PM.
INSTANTIATE_TEST_SUITE_P(
    Table, WrittenTimes,
    testing::Values(WrittenCase{{0, 22}, u"0:22:00", u"12:22:00 AM", u"오전 12.22.00"},
                    WrittenCase{{1, 5, 30}, u"1:05:30", u"1:05:30 AM", u"오전 01.05.30"},
                    WrittenCase{{1, 5, 30, 999}, u"1:05:30", u"1:05:30 AM", u"오전 01.05.30"},
                    WrittenCase{{11, 59, 59}, u"11:59:59", u"11:59:59 AM", u"오전 11.59.59"},
                    WrittenCase{{12, 0, 0}, u"12:00:00", u"12:00:00 PM", u"오후 12.00.00"},
                    WrittenCase{{13, 7, 8}, u"13:07:08", u"1:07:08 PM", u"오후 01.07.08"},
                    WrittenCase{{23, 59, 59}, u"23:59:59", u"11:59:59 PM", u"오후 11.59.59"}),
    timeName);

TEST(ValueText, TimeOfDayIgnoresTheDate) {
    // Three whole days and 22 minutes: only what is left over after the days, 1,320,000 ms, may
    // show.
    EXPECT_EQ(timeOfDayText(DateTime::fromMs(3 * DateTime::kMsPerDay + 22 * 60'000), japanese()),
              QStringLiteral("0:22:00"));
}

} // namespace
