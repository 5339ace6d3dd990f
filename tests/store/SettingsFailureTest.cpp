#include "StoreTestSupport.h"
#include "store/Errors.h"
#include "store/SettingsKeys.h"
#include "store/TMemIniFile.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

using namespace pomelk;
using namespace pomelk::test;

namespace {

void applyAlarm(const QString& path) {
    TMemIniFile ini(path, RegionalTime());
    writeSetting(ini, settings::i_cb_A1, 1);
    writeSetting(ini, settings::bl_ch_Alarm, true);
    ini.UpdateFile();
}

class SettingsFailure : public testing::Test {
protected:
    void SetUp() override { writeBytes(path, old); }

    ScratchDir dir;
    const QString path = dir.file(QStringLiteral("pomelk_ユーザー設定.ini"));
    const QByteArray old = bomAndLines({u"[System]", u"i_cb_A1=0", u""});
};

TEST_F(SettingsFailure, AnotherCopyWritingFailsTheOpen) {
    const LockHolder writer(path, LOCK_EX);
    EXPECT_EQ(errorOf([&] { applyAlarm(path); }),
              EFOpenError(path, systemErrorText(EWOULDBLOCK)).message());
    EXPECT_EQ(readBytes(path), old);
}

TEST_F(SettingsFailure, AnotherCopyReadingFailsTheCreate) {
    TMemIniFile ini(path, RegionalTime());
    writeSetting(ini, settings::i_cb_A1, 1);
    const LockHolder reader(path, LOCK_SH);
    EXPECT_EQ(errorOf([&] { ini.UpdateFile(); }),
              EFCreateError(path, systemErrorText(EWOULDBLOCK)).message());
    EXPECT_EQ(readBytes(path), old);
}

TEST_F(SettingsFailure, AReadOnlyFileFailsTheCreate) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    EXPECT_EQ(errorOf([&] { applyAlarm(path); }),
              EFCreateError(path, systemErrorText(EACCES)).message());
    EXPECT_EQ(readBytes(path), old);
}

TEST_F(SettingsFailure, AWriteCutShortFailsAndKeepsTheFile) {
    TMemIniFile ini(path, RegionalTime());
    for (int i = 0; i < 200; ++i)
        ini.WriteInteger(u"Padding", QStringLiteral("key%1").arg(i), i);
    const FileSizeLimit limit(1024);
    EXPECT_EQ(errorOf([&] { ini.UpdateFile(); }), EWriteError().message());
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
        QStringLiteral("ファイル \"%1\" を作成できません。%2").arg(path, systemErrorText(EACCES)));
    EXPECT_TRUE(dir.names().isEmpty());
}

} // namespace
