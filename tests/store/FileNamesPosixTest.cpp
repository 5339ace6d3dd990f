/*
 * Without a style argument settingsFilePath splits at "/" here, leaving the folder's dot alone.
 */
#include "store/FileNames.h"

#include <gtest/gtest.h>

using namespace pomelk;

namespace {

TEST(FileNames, NativeStyleIsPosixHere) {
    EXPECT_EQ(settingsFilePath(QStringLiteral("/opt/clock.new/pomelk")),
              QStringLiteral("/opt/clock.new/pomelk_ユーザー設定.ini"));
}

} // namespace
