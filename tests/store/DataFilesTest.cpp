#include "store/DataFiles.h"

#include "StoreTestSupport.h"
#include "store/Errors.h"
#include "store/SettingsKeys.h"
#include "store/TMemIniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace pomelk;
using namespace pomelk::test;

namespace {

void setMode(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// A program folder and a data home, each with the given permissions, in a folder that
// everyone may enter.
class Folders : public testing::Test {
protected:
    void SetUp() override {
        setMode(dir.path(), 0755);
        ASSERT_TRUE(QDir().mkdir(program));
        ASSERT_TRUE(QDir().mkdir(home));
        setMode(home, 0777);
    }
    void TearDown() override { setMode(program, 0755); }

    ScratchDir dir;
    const QString program = dir.file(QStringLiteral("lib"));
    const QString home = dir.file(QStringLiteral("home"));
    const QString exe = program + QStringLiteral("/pomelk");
};

TEST_F(Folders, AWritableProgramFolderKeepsEverythingBesideTheProgram) {
    const DataFiles files = chooseDataFiles(exe, home);
    EXPECT_FALSE(files.inUserFolder);
    EXPECT_EQ(files.folder, program);
    EXPECT_EQ(files.settingsPath, program + QStringLiteral("/pomelk_ユーザー設定.ini"));
    EXPECT_EQ(files.memoPath, program + QStringLiteral("/pomelk_ユーザーメモ.txt"));
    EXPECT_EQ(files.alarmSoundPath(), program + QStringLiteral("/AlarmSound.mp3"));
    makeDataFolder(files);
    EXPECT_TRUE(QDir(home).isEmpty());
}

// Root writes any folder, so the choice is made as the user nobody. The memo of the days when
// the copy could still write its folder comes along.
TEST_F(Folders, AReadOnlyProgramFolderSendsTheFilesToTheUsersDataFolder) {
    writeBytes(program + QStringLiteral("/AlarmSound.mp3"), "chime");
    writeBytes(program + QStringLiteral("/pomelk_ユーザーメモ.txt"), "portable memo");
    setMode(program, 0555);
    const QString chosen = runUnprivileged([&] {
        const DataFiles files = chooseDataFiles(exe, home + u'/');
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

// An installed copy is told by the marker beside it, whoever runs it: root may write the
// program's folder, yet keeps its files in its own data folder.
TEST_F(Folders, AnInstalledCopyNeverKeepsItsFilesInItsOwnFolder) {
    writeBytes(program + u'/' + QLatin1StringView(kInstalledMarker), "");
    const DataFiles files = chooseDataFiles(exe, home);
    const QString folder = home + QStringLiteral("/pomelk");
    EXPECT_TRUE(files.inUserFolder);
    EXPECT_EQ(files.folder, folder);
    EXPECT_EQ(files.memoPath, folder + QStringLiteral("/pomelk_ユーザーメモ.txt"));
    makeDataFolder(files);
    EXPECT_EQ(QDir(program).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QLatin1StringView(kInstalledMarker)});
}

// A copy that starts keeping its files in the user's data folder carries over those lying
// beside it, as long as the data folder holds neither file; the originals stay.
struct CarryOver {
    const char* name;
    bool settingsBeside, memoBeside;
    bool settingsInData, memoInData;
    bool carried; // else the data folder's files stay as they were
};

void PrintTo(const CarryOver& c, std::ostream* os) {
    *os << c.name;
}

class CarriedOver : public Folders, public testing::WithParamInterface<CarryOver> {};

TEST_P(CarriedOver, OnlyIntoAnEmptyDataFolder) {
    const CarryOver& c = GetParam();
    writeBytes(program + u'/' + QLatin1StringView(kInstalledMarker), "");
    const DataFiles files = chooseDataFiles(exe, home);
    const QByteArray settingsBeside = bomAndLines({u"[System]", u"i_cb_A2=7", u""});
    const QByteArray memoBeside("\x83\x81 not even UTF-8");
    if (c.settingsBeside)
        writeBytes(files.programSettingsPath, settingsBeside);
    if (c.memoBeside)
        writeBytes(files.programMemoPath, memoBeside);
    ASSERT_TRUE(QDir().mkpath(files.folder));
    if (c.settingsInData)
        writeBytes(files.settingsPath, "mine");
    if (c.memoInData)
        writeBytes(files.memoPath, "my memo");

    makeDataFolder(files);

    const auto expected = [&](bool inData, const QByteArray& own, bool beside,
                              const QByteArray& besideBytes) {
        return inData ? own : c.carried && beside ? besideBytes : QByteArray();
    };
    const auto bytesOf = [](const QString& path) {
        return QFileInfo::exists(path) ? readBytes(path) : QByteArray();
    };
    EXPECT_EQ(bytesOf(files.settingsPath),
              expected(c.settingsInData, "mine", c.settingsBeside, settingsBeside));
    EXPECT_EQ(bytesOf(files.memoPath), expected(c.memoInData, "my memo", c.memoBeside, memoBeside));
    EXPECT_EQ(bytesOf(files.programSettingsPath), c.settingsBeside ? settingsBeside : QByteArray());
    EXPECT_EQ(bytesOf(files.programMemoPath), c.memoBeside ? memoBeside : QByteArray());
    // Nothing else is made there.
    EXPECT_EQ(
        QDir(files.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
        int(c.settingsInData || (c.carried && c.settingsBeside)) +
            int(c.memoInData || (c.carried && c.memoBeside)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CarriedOver,
    testing::Values(CarryOver{"Both", true, true, false, false, true},
                    CarryOver{"OnlyTheMemo", false, true, false, false, true},
                    CarryOver{"OnlyTheSettings", true, false, false, false, true},
                    CarryOver{"NothingBeside", false, false, false, false, true},
                    CarryOver{"SettingsThereAlready", true, true, true, false, false},
                    CarryOver{"MemoThereAlready", true, true, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Folders, AReadOnlySettingsFileInAWritableFolderStillFailsTheWrite) {
    const DataFiles files = chooseDataFiles(exe, home);
    writeBytes(files.settingsPath, bomAndLines({u"[System]", u"i_cb_A1=1", u""}));
    setMode(files.settingsPath, 0444);
    const QString error = errorOf([&] {
        TMemIniFile ini(files.settingsPath, RegionalTime());
        writeSetting(ini, settings::Form1Top2, 40);
        ini.UpdateFile();
    });
    EXPECT_EQ(error, EFCreateError(files.settingsPath, systemErrorText(EACCES)).message());
}

TEST_F(Folders, ADataFolderThatCannotBeMadeFails) {
    writeBytes(dir.file(QStringLiteral("file")), "");
    DataFiles files;
    files.inUserFolder = true;
    files.folder = dir.file(QStringLiteral("file/pomelk"));
    EXPECT_EQ(errorOf([&] { makeDataFolder(files); }),
              EFCreateError(files.folder, systemErrorText(ENOTDIR)).message());
}

// Which alarm sound plays, by what lies in the user's data folder.
struct SoundCase {
    const char* name;
    bool inUserFolder;
    QByteArray usersSound; // written into the data folder unless empty
    bool folderInItsPlace;
    bool usersSoundPlays;
};

void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

class AlarmSound : public testing::TestWithParam<SoundCase> {};

TEST_P(AlarmSound, TheUsersOwnSoundWinsWhenPresent) {
    const SoundCase& c = GetParam();
    ScratchDir dir;
    DataFiles files;
    files.inUserFolder = c.inUserFolder;
    files.folder = dir.file(QStringLiteral("data"));
    files.programSound = dir.file(QStringLiteral("AlarmSound.mp3"));
    ASSERT_TRUE(QDir().mkdir(files.folder));
    const QString usersSound = files.folder + QStringLiteral("/AlarmSound.mp3");
    if (!c.usersSound.isEmpty())
        writeBytes(usersSound, c.usersSound);
    if (c.folderInItsPlace) {
        ASSERT_TRUE(QDir().mkdir(usersSound));
    }
    EXPECT_EQ(files.alarmSoundPath(), c.usersSoundPlays ? usersSound : files.programSound);
}

INSTANTIATE_TEST_SUITE_P(Table, AlarmSound,
                         testing::Values(SoundCase{"UsersSound", true, "mine", false, true},
                                         SoundCase{"NoUsersSound", true, "", false, false},
                                         SoundCase{"FolderInItsPlace", true, "", true, false},
                                         SoundCase{"BesideTheProgram", false, "mine", false,
                                                   false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
