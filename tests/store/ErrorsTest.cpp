#include "store/Errors.h"

#include "StoreTestSupport.h"
#include "store/FileErrorCause.h"

#include <cerrno>
#include <gtest/gtest.h>

using namespace pomelk;

namespace {

TEST(Errors, FileErrorsFillInPathAndCause) {
    const QString path = QStringLiteral("/home/u/pomelk_ユーザー設定.ini");
    const QString cause = QStringLiteral("Permission denied");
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

// The boxes' words for the common causes, each its own.
TEST(Errors, EachCommonCauseHasTheProgramsOwnWords) {
    const struct {
        FileErrorCause cause;
        QString text;
    } cases[] = {
        {FileErrorCause::DiskFull, QStringLiteral("ディスクに空きがありません")},
        {FileErrorCause::InUse, QStringLiteral("別のプログラムがファイルを使用しています")},
        {FileErrorCause::AccessDenied, QStringLiteral("ファイルへのアクセスが拒否されました")},
        {FileErrorCause::ReadOnlyDisk, QStringLiteral("ディスクは読み取り専用です")},
        {FileErrorCause::FolderMissing, QStringLiteral("フォルダーが見つかりません")},
        {FileErrorCause::Other, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileErrorCauseText(c.cause), c.text) << int(c.cause);
    EXPECT_EQ(fileInUseText(), fileErrorCauseText(FileErrorCause::InUse));
}

// Windows' codes, by their numbers, so that the table is checked on every system.
TEST(Errors, WindowsCodesGiveTheirCauses) {
    const struct {
        unsigned long code;
        FileErrorCause cause;
    } cases[] = {
        {112, FileErrorCause::DiskFull},    // ERROR_DISK_FULL
        {39, FileErrorCause::DiskFull},     // ERROR_HANDLE_DISK_FULL
        {32, FileErrorCause::InUse},        // ERROR_SHARING_VIOLATION
        {33, FileErrorCause::InUse},        // ERROR_LOCK_VIOLATION
        {5, FileErrorCause::AccessDenied},  // ERROR_ACCESS_DENIED
        {19, FileErrorCause::ReadOnlyDisk}, // ERROR_WRITE_PROTECT
        {3, FileErrorCause::FolderMissing}, // ERROR_PATH_NOT_FOUND
        {2, FileErrorCause::Other},         // ERROR_FILE_NOT_FOUND: a file, not its folder
        {80, FileErrorCause::Other},        // ERROR_FILE_EXISTS
        {1, FileErrorCause::Other},         // ERROR_INVALID_FUNCTION
        {0, FileErrorCause::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(windowsErrorCause(c.code), c.cause) << c.code;
}

TEST(Errors, SystemErrorTextIsTheSystemsOwn) {
    EXPECT_FALSE(systemErrorText(EACCES).isEmpty());
    EXPECT_NE(systemErrorText(EACCES), systemErrorText(ENOENT));
}

} // namespace
