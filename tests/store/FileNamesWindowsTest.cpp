/*
 * Without a style argument settingsFilePath splits at "\" here, leaving the folder's dot alone.
 */
#include "store/FileNames.h"

#include <gtest/gtest.h>

using namespace pomelk;

namespace {

TEST(FileNames, NativeStyleIsWindowsHere) {
    EXPECT_EQ(settingsFilePath(QStringLiteral(R"(C:\My.Apps\pomelk)")),
              QStringLiteral(R"(C:\My.Apps\pomelk_ユーザー設定.ini)"));
}

} // namespace
