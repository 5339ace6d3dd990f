/*
 * Checks how a locale's long time format becomes a RegionalTime, and that times written under
 * those settings parse back to the same value. One parameterised suite compares the fields
 * fromLocale fills in with a table of expected values; the other sends times through timeOfDayText
 * and parseTimeOfDay with the same settings object. The last two tests work on the current
 * settings, which outlive a single test, so a test that changes them has to put them back.
 */
#include "store/RegionalTime.h"

#include "StoreTestSupport.h"
#include "store/ValueText.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace pomelk;

namespace {

struct LocaleCase {
    // Serves both as the QLocale name and as the test's name, so it keeps to letters, digits and
    // underscores: "ja_JP" is a valid test name, "ja-JP" is not.
    const char* name;
    const char16_t* separator;
    bool leadingZero;
    bool twelveHour;
    bool designatorFirst;
    // Compared for 24-hour locales too: ja_JP expects 午前 although its twelveHour is false.
    const char16_t* am;
    const char16_t* decimal;
};

void PrintTo(const LocaleCase& c, std::ostream* os) {
    *os << c.name;
}

class FromLocale : public testing::TestWithParam<LocaleCase> {};

TEST_P(FromLocale, TakesTheLongTimeFormat) {
    const auto& c = GetParam();
    const RegionalTime r = RegionalTime::fromLocale(QLocale(QString::fromLatin1(c.name)));
    EXPECT_EQ(r.timeSeparator, QString::fromUtf16(c.separator));
    EXPECT_EQ(r.leadingZero, c.leadingZero);
    EXPECT_EQ(r.twelveHour, c.twelveHour);
    EXPECT_EQ(r.designatorFirst, c.designatorFirst);
    EXPECT_EQ(r.amText, QString::fromUtf16(c.am));
    EXPECT_EQ(r.decimalSeparator, QString::fromUtf16(c.decimal));
}

// Japanese and Korean spell hours and minutes with words in their long formats; their short
// formats give the separator.
INSTANTIATE_TEST_SUITE_P(
    Locales, FromLocale,
    testing::Values(LocaleCase{"ja_JP", u":", false, false, false, u"午前", u"."},
                    LocaleCase{"en_US", u":", false, true, false, u"AM", u"."},
                    LocaleCase{"ko_KR", u":", false, true, true, u"오전", u"."},
                    LocaleCase{"de_DE", u":", true, false, false, u"AM", u","},
                    LocaleCase{"fi_FI", u".", false, false, false, u"ap.", u","},
                    LocaleCase{"da_DK", u".", true, false, false, u"AM", u","},
                    LocaleCase{"C", u":", true, false, false, u"AM", u"."}),
    [](const auto& info) { return std::string(info.param.name); });

// A file reads back under the settings that wrote it.
class ReadsBack : public testing::TestWithParam<const char*> {};

TEST_P(ReadsBack, EveryWrittenTime) {
    const RegionalTime r = RegionalTime::fromLocale(QLocale(QString::fromLatin1(GetParam())));
    // Midnight and noon are the edges of a twelve-hour clock: 0:22:00 and 12:34:56 both fall in
    // hour 12 there, so only the designator tells them apart.
    for (const TimeOfDay t :
         {TimeOfDay{0, 0, 0}, TimeOfDay{0, 22, 0}, TimeOfDay{1, 5, 30}, TimeOfDay{11, 59, 59},
          TimeOfDay{12, 0, 0}, TimeOfDay{12, 34, 56}, TimeOfDay{13, 7, 8}, TimeOfDay{23, 59, 59}}) {
        const DateTime time = DateTime::fromTime(t.hour, t.minute, t.second);
        const QString text = timeOfDayText(time, r);
        EXPECT_EQ(parseTimeOfDay(text, r), time) << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, ReadsBack,
                         testing::Values("ja_JP", "en_US", "en_GB", "ko_KR", "zh_CN", "de_DE",
                                         "fi_FI", "ar_EG", "fa_IR", "hi_IN", "sv_SE", "nb_NO",
                                         "da_DK", "C"),
                         [](const auto& info) { return std::string(info.param); });

TEST(RegionalTime, CurrentSettingsCanBeReplaced) {
    const RegionalTime before = currentRegionalTime();
    RegionalTime twelve;
    twelve.twelveHour = true;
    setCurrentRegionalTime(twelve);
    EXPECT_EQ(currentRegionalTime(), twelve);
    // Reached even when the check above fails, since EXPECT_EQ does not end the test; an ASSERT_EQ
    // there would leave the twelve-hour clock set for later tests.
    setCurrentRegionalTime(before);
    EXPECT_EQ(currentRegionalTime(), before);
}

TEST(RegionalTime, StartsFromTheSystemLocale) {
    const RegionalTime before = currentRegionalTime();
    setCurrentRegionalTime(RegionalTime::fromLocale(QLocale::system()));
    // Holds only while the tests run earlier in the same process have restored what they found.
    EXPECT_EQ(currentRegionalTime(), before);
}

} // namespace
