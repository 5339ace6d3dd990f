/*
 * Checks how the paths of the settings and memo files are made from the program's path: the
 * extension is cut off and a fixed ending put in its place. Each table row pairs a program path
 * with the settings path expected for it. The style is passed explicitly, so both tables give the
 * same results on every system.
 */
#include "store/FileNames.h"

#include "StoreTestSupport.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>

using namespace pomelk;
using namespace pomelk::test;

namespace {

struct Named {
    const char16_t* exe;
    const char16_t* settings;
};

// Two fixtures over one row type: a TEST_P body runs for the tables of its own fixture, which
// keeps each table with its style.
class WindowsNames : public testing::TestWithParam<Named> {};
class PosixNames : public testing::TestWithParam<Named> {};

TEST_P(WindowsNames, ReplaceTheExtension) {
    EXPECT_EQ(settingsFilePath(QString::fromUtf16(GetParam().exe), PathStyle::Windows),
              QString::fromUtf16(GetParam().settings));
}

TEST_P(PosixNames, ReplaceTheExtension) {
    EXPECT_EQ(settingsFilePath(QString::fromUtf16(GetParam().exe), PathStyle::Posix),
              QString::fromUtf16(GetParam().settings));
}

// Just the last extension goes: "clock.new.exe" keeps ".new".
INSTANTIATE_TEST_SUITE_P(
    Table, WindowsNames,
    testing::Values(Named{uR"(C:\Apps\clock.exe)", uR"(C:\Apps\clock_ユーザー設定.ini)"},
                    Named{uR"(C:\My.Apps\clock.exe)", uR"(C:\My.Apps\clock_ユーザー設定.ini)"},
                    Named{uR"(C:\Apps\clock.new.exe)", uR"(C:\Apps\clock.new_ユーザー設定.ini)"},
                    Named{uR"(C:\My.Apps\clock)", uR"(C:\My.Apps\clock_ユーザー設定.ini)"},
                    Named{uR"(C:clock)", uR"(C:clock_ユーザー設定.ini)"},
                    Named{u"clock", u"clock_ユーザー設定.ini"},
                    // "/" is no separator in this style: the dot in the folder counts.
                    Named{u"C:/My.Apps/clock", u"C:/My_ユーザー設定.ini"}),
    [](const auto& info) { return textName(info.param.exe); });

// A backslash is an ordinary character here: the last dot of "/opt/a\b.c\clock" is then in the
// file's own name, and ".c\clock" is cut.
INSTANTIATE_TEST_SUITE_P(
    Table, PosixNames,
    testing::Values(Named{u"/home/u/.local/bin/pomelk",
                          u"/home/u/.local/bin/pomelk_ユーザー設定.ini"},
                    Named{u"/opt/clock.new/pomelk.bin", u"/opt/clock.new/pomelk_ユーザー設定.ini"},
                    Named{u"/opt/clock.new.exe", u"/opt/clock.new_ユーザー設定.ini"},
                    Named{u"/opt/a:b/clock", u"/opt/a:b/clock_ユーザー設定.ini"},
                    Named{u"/opt/a\\b.c\\clock", u"/opt/a\\b_ユーザー設定.ini"},
                    Named{u"pomelk", u"pomelk_ユーザー設定.ini"}),
    [](const auto& info) { return textName(info.param.exe); });

TEST(FileNames, MemoFileFollowsTheSameRule) {
    EXPECT_EQ(memoFilePath(QStringLiteral(R"(C:\Apps\clock.exe)"), PathStyle::Windows),
              QStringLiteral(R"(C:\Apps\clock_ユーザーメモ.txt)"));
    // No dot follows the last "/", so nothing is cut.
    EXPECT_EQ(memoFilePath(QStringLiteral("/opt/clock.new/pomelk"), PathStyle::Posix),
              QStringLiteral("/opt/clock.new/pomelk_ユーザーメモ.txt"));
}

} // namespace
