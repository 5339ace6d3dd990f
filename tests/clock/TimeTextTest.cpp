/*
 * Checks MakeTimeText against a table of half-day, hour and minute values, including ones no clock
 * would show.
 */
#include "clock/TimeText.h"

#include "tests/support/TestNames.h"

#include <gtest/gtest.h>
#include <limits>

using namespace pomelk;
using namespace pomelk::test;

namespace {

struct TextCase {
    std::int32_t halfDay, hour, minute;
    const char16_t* text;
};

class MakeTimeTextTable : public testing::TestWithParam<TextCase> {};

TEST_P(MakeTimeTextTable, Builds) {
    const auto& c = GetParam();
    EXPECT_EQ(MakeTimeText(c.halfDay, c.hour, c.minute), QString::fromUtf16(c.text));
}

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Googletest needs unique case names, so two rows must not have the same three numbers.
std::string numbersOf(const testing::TestParamInfo<TextCase>& info) {
    return numbersName({info.param.halfDay, info.param.hour, info.param.minute});
}

// Only half-day 0 reads 午前; 5, -1 and kMin read 午後. Hours and minutes are padded to two digits and
// keep their last two characters: 123 gives 23, and kMin, -2147483648, gives 48.
INSTANTIATE_TEST_SUITE_P(
    Cases, MakeTimeTextTable,
    testing::Values(TextCase{0, 7, 5, u"午前 07:05"}, TextCase{1, 0, 0, u"午後 00:00"},
                    TextCase{0, 11, 59, u"午前 11:59"}, TextCase{5, 3, 9, u"午後 03:09"},
                    TextCase{-1, 0, 0, u"午後 00:00"}, TextCase{0, 123, 0, u"午前 23:00"},
                    TextCase{0, -1, -1, u"午前 -1:-1"}, TextCase{0, 12, 60, u"午前 12:60"},
                    TextCase{kMin, kMax, kMin, u"午後 47:48"}),
    numbersOf);

} // namespace
