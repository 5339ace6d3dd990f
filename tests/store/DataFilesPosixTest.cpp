// What only a POSIX system has: other users, and the folder's Unix permissions.
#include "DataFilesFixture.h"
#include "StoreTestSupportPosix.h"
#include "store/DataFiles.h"
#include "store/Errors.h"
#include "store/FileErrorCause.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <gtest/gtest.h>

using namespace pomelk;
using namespace pomelk::test;

namespace {

// Root writes any folder, so the choice is made as the user nobody. The memo of the days when
// the copy could still write its folder comes along.
TEST_F(Folders, AReadOnlyProgramFolderSendsTheFilesToTheUsersDataFolder) {
    writeBytes(program + QStringLiteral("/AlarmSound.mp3"), "chime");
    writeBytes(program + QStringLiteral("/pomelk_ユーザーメモ.txt"), "portable memo");
    setMode(program, 0555);
    const QString chosen = runUnprivileged([&] {
        const DataFiles files = chooseDataFiles(exe, home + QStringLiteral("/pomelk/"));
        makeDataFolder(files);
        return QStringList{files.inUserFolder ? QStringLiteral("user") : QStringLiteral("program"),
                           files.folder, files.settingsPath, files.memoPath, files.alarmSoundPath()}
            .join(u'\n');
    });
    const QString folder = home + QStringLiteral("/pomelk");
    EXPECT_EQ(chosen, QStringList({QStringLiteral("user"), folder,
                                   folder + QStringLiteral("/pomelk_ユーザー設定.ini"),
                                   folder + QStringLiteral("/pomelk_ユーザーメモ.txt"),
                                   program + QStringLiteral("/AlarmSound.mp3")})
                          .join(u'\n'));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(readBytes(folder + QStringLiteral("/pomelk_ユーザーメモ.txt")),
              QByteArray("portable memo"));
    EXPECT_EQ(readBytes(program + QStringLiteral("/pomelk_ユーザーメモ.txt")),
              QByteArray("portable memo"));
}

TEST_F(Folders, ADataFolderThatCannotBeMadeFails) {
    writeBytes(dir.file(QStringLiteral("file")), "");
    DataFiles files;
    files.inUserFolder = true;
    files.folder = dir.file(QStringLiteral("file/pomelk"));
    EXPECT_EQ(errorOf([&] { makeDataFolder(files); }),
              EFCreateError(files.folder, fileErrorText(ENOTDIR)).message());
}

} // namespace
