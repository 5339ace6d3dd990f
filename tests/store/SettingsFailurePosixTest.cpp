// What only a POSIX system can bring about: a resource limit and other users.
#include "SettingsFailureFixture.h"
#include "StoreTestSupportPosix.h"
#include "store/Errors.h"
#include "store/FileErrorCause.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace pomelk;
using namespace pomelk::test;

namespace {

TEST_F(SettingsFailure, AWriteCutShortFailsAndKeepsTheFile) {
    TMemIniFile ini(path, RegionalTime());
    for (int i = 0; i < 200; ++i)
        ini.WriteInteger(u"Padding", QStringLiteral("key%1").arg(i), i);
    const FileSizeLimit limit(1024);
    EXPECT_EQ(errorOf([&] { ini.UpdateFile(); }),
              EWriteError(path, fileErrorText(EFBIG)).message());
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(dir.names().size(), 1);
}

TEST(SettingsFolder, AnUnwritableFolderFailsEveryWriteWithTheFullPath) {
    ScratchDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
    const QString path = dir.file(QStringLiteral("pomelk_ユーザー設定.ini"));
    const QString error = runUnprivileged([&] { return errorOf([&] { applyAlarm(path); }); });
    EXPECT_EQ(
        error,
        QStringLiteral("ファイル \"%1\" を作成できません。%2").arg(path, fileErrorText(EACCES)));
    EXPECT_TRUE(dir.names().isEmpty());
}

// Only "nothing at the name" means no settings file. A file the system cannot look at (a
// link that loops here; a network or synchronising folder that fails for a moment) is an
// error like a failed read, so that a close never replaces it with the placement alone.
TEST(SettingsLook, AFileThatCannotBeLookedAtFailsTheOpen) {
    ScratchDir dir;
    const QString path = dir.file(QStringLiteral("pomelk_ユーザー設定.ini"));
    ASSERT_EQ(::symlink("pomelk_ユーザー設定.ini", QFile::encodeName(path).constData()), 0);
    EXPECT_EQ(errorOf([&] { TMemIniFile ini(path, RegionalTime()); }),
              EFOpenError(path, systemErrorText(ELOOP)).message());
    EXPECT_EQ(errorOf([&] { applyAlarm(path); }),
              EFOpenError(path, systemErrorText(ELOOP)).message());
    EXPECT_TRUE(QFileInfo(path).isSymLink());
}

} // namespace
