#include "store/DataFiles.h"

#include "DataFilesFixture.h"
#include "StoreTestSupport.h"
#include "store/Errors.h"
#include "store/SettingsKeys.h"
#include "store/TMemIniFile.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace pomelk;
using namespace pomelk::test;

namespace {

TEST_F(Folders, AWritableProgramFolderKeepsEverythingBesideTheProgram) {
    const DataFiles files = chooseDataFiles(exe, home + QStringLiteral("/pomelk"));
    EXPECT_FALSE(files.inUserFolder);
    EXPECT_EQ(files.folder, program);
    EXPECT_EQ(files.settingsPath, program + QStringLiteral("/pomelk_ユーザー設定.ini"));
    EXPECT_EQ(files.memoPath, program + QStringLiteral("/pomelk_ユーザーメモ.txt"));
    EXPECT_EQ(files.alarmSoundPath(), program + QStringLiteral("/AlarmSound.mp3"));
    makeDataFolder(files);
    EXPECT_TRUE(QDir(home).isEmpty());
    // The file made to find out whether the folder takes files is gone again.
    EXPECT_TRUE(QDir(program).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// A probe file that a scanner holds a moment, so that it cannot be removed at once: the
// folder took the file, so the files stay beside the program, and the next look removes
// the probe left behind.
TEST_F(Folders, AProbeThatCannotBeRemovedAtOnceStillFindsTheFolderWritable) {
    const auto entries = [&] {
        return QDir(program).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    QStringList refused;
    const DataFiles files =
        chooseDataFiles(exe, home + QStringLiteral("/pomelk"), [&](const QString& path) {
            refused.append(path);
            return false;
        });
    EXPECT_FALSE(files.inUserFolder);
    EXPECT_EQ(files.folder, program);
    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(entries(), QStringList{QFileInfo(refused.first()).fileName()});
    EXPECT_TRUE(canMakeFilesIn(program));
    EXPECT_TRUE(entries().isEmpty());
}

// A look removes what earlier looks left behind, in either case as it was written, and none of
// the folder's other files, whatever they share with a probe's name.
TEST_F(Folders, ALookRemovesLeftProbesAndNothingElse) {
    const QStringList left = {QStringLiteral("pomelk-probe-1.tmp"),
                              QStringLiteral("POMELK-PROBE-2.TMP")};
    QStringList others = {QStringLiteral("pomelk-probe-1.txt"), QStringLiteral("notes.tmp"),
                          QStringLiteral("pomelk-probe.tmp"),
                          QStringLiteral("a-pomelk-probe-3.tmp"),
                          QStringLiteral("pomelk_ユーザーメモ.txt")};
    for (const QString& name : left + others)
        writeBytes(program + u'/' + name, "");
    EXPECT_TRUE(canMakeFilesIn(program));
    QStringList entries =
        QDir(program).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    entries.sort();
    others.sort();
    EXPECT_EQ(entries, others);
}

// An installed copy is told by the marker beside it, whoever runs it: root may write the
// program's folder, yet keeps its files in its own data folder.
TEST_F(Folders, AnInstalledCopyNeverKeepsItsFilesInItsOwnFolder) {
    writeBytes(program + u'/' + QLatin1StringView(kInstalledMarker), "");
    const DataFiles files = chooseDataFiles(exe, home + QStringLiteral("/pomelk"));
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
    const DataFiles files = chooseDataFiles(exe, home + QStringLiteral("/pomelk"));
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
    const DataFiles files = chooseDataFiles(exe, home + QStringLiteral("/pomelk"));
    writeBytes(files.settingsPath, bomAndLines({u"[System]", u"i_cb_A1=1", u""}));
    makeReadOnly(files.settingsPath);
    const QString error = errorOf([&] {
        TMemIniFile ini(files.settingsPath, RegionalTime());
        writeSetting(ini, settings::Form1Top2, 40);
        ini.UpdateFile();
    });
    EXPECT_EQ(error, EFCreateError(files.settingsPath, accessDeniedText()).message());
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
