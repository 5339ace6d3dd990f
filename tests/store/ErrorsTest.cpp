/*
 * Pins down the exact texts of the store's exceptions, as message() gives them in UTF-16 and
 * what() in UTF-8. It also checks that they can be caught through their common base, and that the
 * system's own error texts come through.
 */
#include "store/Errors.h"

#include "StoreTestSupport.h"

#include <cerrno>
#include <gtest/gtest.h>

using namespace pomelk;

namespace {

TEST(Errors, FileErrorsFillInPathAndCause) {
    const QString path = QStringLiteral("/home/u/pomelk_ユーザー設定.ini");
    const QString cause = QStringLiteral("Permission denied");
    // The spaces belong to the text: this message has one before the cause and one after it, while
    // the next has neither.
    EXPECT_EQ(EFOpenError(path, cause).message(),
              QStringLiteral("ファイル /home/u/pomelk_ユーザー設定.ini は開けません。 "
                             "Permission denied "));
    EXPECT_EQ(EFCreateError(path, cause).message(),
              QStringLiteral("ファイル \"/home/u/pomelk_ユーザー設定.ini\" を作成できません。"
                             "Permission denied"));
    EXPECT_EQ(EWriteError(path, cause).message(),
              QStringLiteral("ストリームへの書き込みエラー。ファイル "
                             "\"/home/u/pomelk_ユーザー設定.ini\" に書き込めません。"
                             "Permission denied"));
}

// If the path were filled in by one arg() call and the cause by a second, the second would replace
// the path's own %1 and give /a%2bX.
TEST(Errors, PercentSignsInThePathStayAsTheyAre) {
    EXPECT_EQ(EFCreateError(QStringLiteral("/a%2b%1"), QStringLiteral("X")).message(),
              QStringLiteral("ファイル \"/a%2b%1\" を作成できません。X"));
}

TEST(Errors, FixedMessages) {
    EXPECT_EQ(
        EEncodingError().message(),
        QStringLiteral(
            "Unicode 文字のマッピングがターゲットのマルチバイト コード ページに存在しません"));
    EXPECT_EQ(EInvalidOperation(QStringLiteral("テキストがメモの容量を超えています")).message(),
              QStringLiteral("テキストがメモの容量を超えています"));
}

TEST(Errors, WhatGivesTheMessageInUtf8) {
    try {
        throw EWriteError(QStringLiteral("/メモ.txt"), QStringLiteral("原因"));
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(),
                     "ストリームへの書き込みエラー。ファイル \"/メモ.txt\" に書き込めません。原因");
    }
}

TEST(Errors, AllAreCaughtAsOneBase) {
    // Taking the error as auto keeps its own type, so it is thrown as that type and not as the
    // base; an error outside the base would escape the handler and fail the test.
    const auto messageOf = [](auto error) {
        try {
            throw error;
        } catch (const Exception& e) {
            return e.message();
        }
    };
    EXPECT_EQ(messageOf(EEncodingError()), EEncodingError().message());
    EXPECT_EQ(messageOf(EFOpenError(QStringLiteral("p"), QStringLiteral("c"))),
              EFOpenError(QStringLiteral("p"), QStringLiteral("c")).message());
}

TEST(Errors, SystemErrorTextIsTheSystemsOwn) {
    EXPECT_FALSE(systemErrorText(EACCES).isEmpty());
    // The wording depends on the system and its language, so two codes are compared with each
    // other and not with fixed words.
    EXPECT_NE(systemErrorText(EACCES), systemErrorText(ENOENT));
}

} // namespace
