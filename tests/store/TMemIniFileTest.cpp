/*
 * Checks the settings file by its exact bytes: tests write a file, load it with TMemIniFile,
 * change settings through writeSetting, call UpdateFile and compare what is then on disk. Changes
 * stay in memory until UpdateFile. Where a whole written file is expected, the closing empty
 * string given to bomAndLines stands for the blank line that follows the last section. Regional
 * time settings are passed in, except in the test of the current ones, so that results do not
 * depend on the machine.
 */
#include "store/TMemIniFile.h"

#include "StoreTestSupport.h"
#include "store/Errors.h"
#include "store/FileAccessSystem.h"
#include "store/SettingsKeys.h"
#include "tests/support/TestNames.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace pomelk;
using namespace pomelk::test;

namespace {

class SettingsFile : public testing::Test {
protected:
    QString path() const { return dir.file(QStringLiteral("pomelk_ユーザー設定.ini")); }
    TMemIniFile open() const { return TMemIniFile(path(), japanese()); }
    void given(std::initializer_list<QStringView> lines) const {
        writeBytes(path(), bomAndLines(lines));
    }

    // Loads the file afresh before it sets the four keys, so whatever was stored there since an
    // earlier load is written back with them.
    void close(int top, int left, int width, int height) const {
        TMemIniFile ini = open();
        writeSetting(ini, settings::Form1Top2, top);
        writeSetting(ini, settings::Form1Left2, left);
        writeSetting(ini, settings::Form1ClientWidth2, width);
        writeSetting(ini, settings::Form1ClientHeight2, height);
        ini.UpdateFile();
    }

    ScratchDir dir;
};

// Four rounds of load and write on one file. New keys join the end of the section in the order
// they are written. The last close finds its four keys already there and updates them in place, so
// they stay on top.
TEST_F(SettingsFile, ExampleOfTwoRunsByteForByte) {
    close(412, 842, 300, 330);
    {
        TMemIniFile ini = open();
        writeSetting(ini, settings::tSvrStartTime, DateTime::fromTime(1, 5, 30));
        ini.UpdateFile();
    }
    {
        TMemIniFile ini = open();
        writeSetting(ini, settings::i_cb_A1, 1);
        writeSetting(ini, settings::i_cb_A2, 7);
        writeSetting(ini, settings::i_cb_A3, 30);
        writeSetting(ini, settings::bl_ch_Alarm, true);
        writeSetting(ini, settings::bl_ch_Sound, true);
        ini.UpdateFile();
    }
    close(412, 842, 300, 330);
    EXPECT_EQ(
        readBytes(path()),
        bomAndLines({u"[System]", u"Form1Top2=412", u"Form1Left2=842", u"Form1ClientWidth2=300",
                     u"Form1ClientHeight2=330", u"tSvrStartTime=1:05:30", u"i_cb_A1=1",
                     u"i_cb_A2=7", u"i_cb_A3=30", u"bl_ch_Alarm=1", u"bl_ch_Sound=1", u""}));
}

TEST_F(SettingsFile, NoFileGivesEveryDefaultAndIsNotCreatedByReading) {
    {
        const TMemIniFile ini = open();
        EXPECT_EQ(readSetting(ini, settings::Form1Top2, 17), 17);
        EXPECT_EQ(readSetting(ini, settings::Form1Left2, -5), -5);
        EXPECT_EQ(readSetting(ini, settings::Form1ClientWidth2), 300);
        EXPECT_EQ(readSetting(ini, settings::Form1ClientHeight2), 330);
        EXPECT_EQ(readSetting(ini, settings::tSvrStartTime), DateTime::fromTime(0, 22, 0));
        EXPECT_EQ(readSetting(ini, settings::i_cb_A1), 0);
        EXPECT_EQ(readSetting(ini, settings::i_cb_A2), 0);
        EXPECT_EQ(readSetting(ini, settings::i_cb_A3), 0);
        EXPECT_FALSE(readSetting(ini, settings::bl_ch_Alarm));
        EXPECT_FALSE(readSetting(ini, settings::bl_ch_Sound));
    }
    // An empty folder also rules out a temporary file left behind.
    EXPECT_TRUE(dir.names().isEmpty());
}

TEST_F(SettingsFile, FirstCloseWritesSixLines) {
    close(10, 20, 300, 330);
    EXPECT_EQ(readBytes(path()),
              bomAndLines({u"[System]", u"Form1Top2=10", u"Form1Left2=20", u"Form1ClientWidth2=300",
                           u"Form1ClientHeight2=330", u""}));
}

TEST_F(SettingsFile, FolderInThePlaceOfTheFileCountsAsNone) {
    ASSERT_TRUE(QDir().mkdir(path()));
    EXPECT_EQ(readSetting(open(), settings::Form1ClientWidth2), 300);
}

TEST_F(SettingsFile, ZeroBytesOrOnlyTheMarkGiveDefaults) {
    for (const QByteArray& bytes : {QByteArray(), kBom}) {
        writeBytes(path(), bytes);
        EXPECT_EQ(readSetting(open(), settings::Form1ClientHeight2), 330);
    }
}

TEST_F(SettingsFile, LowerCaseNamesAreFoundAndTheKeyTakesTheWrittenCase) {
    // The section header keeps the case found in the file, [system], while the key is rewritten as
    // the program spells it. The blanks around the equals sign go too.
    writeBytes(path(), "[system]\r\nform1top2 = 40\r\n");
    EXPECT_EQ(readSetting(open(), settings::Form1Top2, 0), 40);
    close(55, 1, 2, 3);
    EXPECT_EQ(readBytes(path()),
              bomAndLines({u"[system]", u"Form1Top2=55", u"Form1Left2=1", u"Form1ClientWidth2=2",
                           u"Form1ClientHeight2=3", u""}));
}

TEST_F(SettingsFile, CommentsAndBlankLinesAreDroppedByTheNextWrite) {
    // Blank lines are not kept but made anew, one after each section, so [Other] still has one
    // before it. The last line, x=1, has no line break here and gains one.
    writeBytes(path(), "; my clock\r\n\r\n[System]\r\ni_cb_A1=1\r\n\r\n\r\n  ; note\r\n"
                       "i_cb_A2=2\r\n\r\n[Other]\r\n\r\nx=1");
    TMemIniFile ini = open();
    writeSetting(ini, settings::i_cb_A3, 3);
    ini.UpdateFile();
    EXPECT_EQ(readBytes(path()), bomAndLines({u"[System]", u"i_cb_A1=1", u"i_cb_A2=2", u"i_cb_A3=3",
                                              u"", u"[Other]", u"x=1", u""}));
}

TEST_F(SettingsFile, ForeignSectionsSurviveInTheirPlace) {
    // A line without an equals sign is kept as it stands. Form1Top2 changes in place, and the
    // three new keys go to the end of [System], not to the end of the file.
    given({u"[Before]", u"a=1", u"bare words", u"[System]", u"Form1Top2=1", u"[After]", u"b=2"});
    close(7, 8, 9, 10);
    EXPECT_EQ(readBytes(path()),
              bomAndLines({u"[Before]", u"a=1", u"bare words", u"", u"[System]", u"Form1Top2=7",
                           u"Form1Left2=8", u"Form1ClientWidth2=9", u"Form1ClientHeight2=10", u"",
                           u"[After]", u"b=2", u""}));
}

TEST_F(SettingsFile, OfTwoSystemSectionsTheFirstIsReadAndWritten) {
    // Section names match without regard to case, so [SYSTEM] is a second section of the same
    // name. The two are not merged: i_cb_A3 stands only in the second and so reads as its default
    // 0, and the write adds i_cb_A3=6 to the first.
    given({u"[System]", u"i_cb_A2=4", u"[SYSTEM]", u"i_cb_A2=9", u"i_cb_A3=9"});
    {
        const TMemIniFile ini = open();
        EXPECT_EQ(readSetting(ini, settings::i_cb_A2), 4);
        EXPECT_EQ(readSetting(ini, settings::i_cb_A3), 0);
    }
    TMemIniFile ini = open();
    writeSetting(ini, settings::i_cb_A2, 5);
    writeSetting(ini, settings::i_cb_A3, 6);
    ini.UpdateFile();
    EXPECT_EQ(readBytes(path()), bomAndLines({u"[System]", u"i_cb_A2=5", u"i_cb_A3=6", u"",
                                              u"[SYSTEM]", u"i_cb_A2=9", u"i_cb_A3=9", u""}));
}

TEST_F(SettingsFile, NewSectionGoesToTheEnd) {
    given({u"[Other]", u"x=1"});
    TMemIniFile ini = open();
    writeSetting(ini, settings::bl_ch_Sound, false);
    ini.UpdateFile();
    EXPECT_EQ(readBytes(path()),
              bomAndLines({u"[Other]", u"x=1", u"", u"[System]", u"bl_ch_Sound=0", u""}));
}

TEST_F(SettingsFile, DuplicateKeysFirstOneCounts) {
    // I_CB_A1 is the same key as i_cb_A1, so the first value, 1, wins and is the one replaced. A
    // line splits at its first equals sign: the last one here is the key x with the value
    // i_cb_A1=3, and does not count as a third i_cb_A1.
    given({u"[System]", u"i_cb_A1=1", u"I_CB_A1=2", u"i_cb_A1", u"x = i_cb_A1=3"});
    EXPECT_EQ(readSetting(open(), settings::i_cb_A1), 1);
    TMemIniFile ini = open();
    writeSetting(ini, settings::i_cb_A1, 0);
    ini.UpdateFile();
    EXPECT_EQ(readBytes(path()), bomAndLines({u"[System]", u"i_cb_A1=0", u"I_CB_A1=2", u"i_cb_A1",
                                              u"x=i_cb_A1=3", u""}));
}

// What one text must read as under each of the three keys. A text that a type cannot parse gives
// that key's default, not an error.
struct ValueCase {
    const char16_t* line;
    std::int32_t width; // Form1ClientWidth2, default 300
    bool alarm;         // bl_ch_Alarm, default false
    TimeOfDay start;    // tSvrStartTime, default 00:22:00
};

// Lets gtest show the text itself in a failure, in place of the struct's raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << QString::fromUtf16(c.line).toStdString();
}

class ValueTexts : public testing::TestWithParam<ValueCase> {};

// Each text is put under all three keys and read as each key's type.
TEST_P(ValueTexts, ReadFromTheFile) {
    const auto& c = GetParam();
    ScratchDir dir;
    const QString path = dir.file(QStringLiteral("s.ini"));
    const QString value = QString::fromUtf16(c.line);
    writeBytes(path, bomAndLines({u"[System]", QStringLiteral("Form1ClientWidth2=") + value,
                                  QStringLiteral("bl_ch_Alarm=") + value,
                                  QStringLiteral("tSvrStartTime=") + value}));
    const TMemIniFile ini(path, japanese());
    EXPECT_EQ(readSetting(ini, settings::Form1ClientWidth2), c.width);
    EXPECT_EQ(readSetting(ini, settings::bl_ch_Alarm), c.alarm);
    const TimeOfDay s = c.start;
    EXPECT_EQ(readSetting(ini, settings::tSvrStartTime),
              DateTime::fromTime(s.hour, s.minute, s.second, s.millisecond));
}

// Each type parses by its own rules, so a text may suit one and not another. $1F4 is hexadecimal,
// 1*256 + 15*16 + 4 = 500, and true because it is not zero, but it is no time. 1:05 is only a
// time, while 2 suits all three: 2, true and 2:00. 25:00:00 is past the last hour and gives the
// default. 1:05:30 PM reads as 13:05:30 although the settings in use call the afternoon 午後.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueTexts,
    testing::Values(
        ValueCase{u"abc", 300, false, {0, 22}}, ValueCase{u"$1F4", 500, true, {0, 22}},
        ValueCase{u"0x1f4", 500, true, {0, 22}}, ValueCase{u"+500", 500, true, {0, 22}},
        ValueCase{u"500px", 300, false, {0, 22}}, ValueCase{u"5.0e2", 300, false, {0, 22}},
        ValueCase{u"500 ; note", 300, false, {0, 22}}, ValueCase{u"true", 300, false, {0, 22}},
        ValueCase{u"yes", 300, false, {0, 22}}, ValueCase{u"-1", -1, true, {0, 22}},
        ValueCase{u"2", 2, true, {2, 0}}, ValueCase{u"1", 1, true, {1, 0}},
        ValueCase{u"0", 0, false, {0, 0}}, ValueCase{u"", 300, false, {0, 22}},
        ValueCase{u"\"500\"", 300, false, {0, 22}}, ValueCase{u"25:00:00", 300, false, {0, 22}},
        ValueCase{u"1:05", 300, false, {1, 5}}, ValueCase{u"01:05:30", 300, false, {1, 5, 30}},
        ValueCase{u"1:05:30 PM", 300, false, {13, 5, 30}},
        ValueCase{u"午後 7:30", 300, false, {19, 30}},
        ValueCase{u"12:22:00 AM", 300, false, {0, 22}}),
    [](const auto& info) { return textName(info.param.line); });

TEST(SettingsFileValues, BooleanDefaultTrueStaysForWords) {
    ScratchDir dir;
    const QString path = dir.file(QStringLiteral("s.ini"));
    writeBytes(path, bomAndLines({u"[S]", u"a=true", u"b=0", u"c=-1"}));
    const TMemIniFile ini(path, japanese());
    // The word true is not a number, so this result is the default passed in and not the text. Of
    // the numbers, 0 is false and -1, not being zero, is true.
    EXPECT_TRUE(ini.ReadBool(u"S", u"a", true));
    EXPECT_FALSE(ini.ReadBool(u"S", u"b", true));
    EXPECT_TRUE(ini.ReadBool(u"S", u"c", false));
    EXPECT_TRUE(ini.ReadBool(u"S", u"missing", true));
}

TEST_F(SettingsFile, ValuesAreNotClamped) {
    // Numbers come back as stored, so code that uses one as an index or a position has to check
    // its range itself.
    given({u"[System]", u"i_cb_A1=5", u"i_cb_A2=99", u"Form1Top2=-30000"});
    const TMemIniFile ini = open();
    EXPECT_EQ(readSetting(ini, settings::i_cb_A1), 5);
    EXPECT_EQ(readSetting(ini, settings::i_cb_A2), 99);
    EXPECT_EQ(readSetting(ini, settings::Form1Top2, 0), -30000);
}

TEST(SettingsFileTimes, ReadBackUnderTheSettingsThatWroteThem) {
    for (const RegionalTime& regional : {japanese(), american()}) {
        ScratchDir dir;
        const QString path = dir.file(QStringLiteral("s.ini"));
        // A 12-hour clock writes both 0:22 and 12:00 with the hour 12, so only the designator
        // tells them apart when they are read back.
        for (const DateTime t : {DateTime::fromTime(0, 22, 0), DateTime::fromTime(1, 5, 30),
                                 DateTime::fromTime(12, 0, 0), DateTime::fromTime(23, 59, 59)}) {
            TMemIniFile ini(path, regional);
            writeSetting(ini, settings::tSvrStartTime, t);
            ini.UpdateFile();
            // A new object is loaded from the disk; ini would answer from its own memory.
            EXPECT_EQ(readSetting(TMemIniFile(path, regional), settings::tSvrStartTime), t);
        }
    }
}

TEST(SettingsFileTimes, WrittenInTheRegionalLongForm) {
    ScratchDir dir;
    const QString path = dir.file(QStringLiteral("s.ini"));
    TMemIniFile ini(path, american());
    writeSetting(ini, settings::tSvrStartTime, DateTime::fromTime(0, 22, 0));
    ini.UpdateFile();
    EXPECT_EQ(readBytes(path), bomAndLines({u"[System]", u"tSvrStartTime=12:22:00 AM", u""}));
}

TEST(SettingsFileTimes, DefaultStartOffsetIsTheSameUnderAnySettings) {
    ScratchDir dir;
    const QString path = dir.file(QStringLiteral("s.ini"));
    for (const RegionalTime& regional : {japanese(), american(), RegionalTime()}) {
        EXPECT_EQ(readSetting(TMemIniFile(path, regional), settings::tSvrStartTime),
                  DateTime::fromTime(0, 22, 0));
    }
}

TEST(SettingsFileTimes, TheCurrentSettingsAreUsedWhenNoneAreGiven) {
    // The current settings are shared by the whole process. They are put back before the check, so
    // that later tests do not run with a 12-hour clock.
    const RegionalTime before = currentRegionalTime();
    setCurrentRegionalTime(american());
    ScratchDir dir;
    const QString path = dir.file(QStringLiteral("s.ini"));
    TMemIniFile ini(path);
    writeSetting(ini, settings::tSvrStartTime, DateTime::fromTime(13, 0, 0));
    ini.UpdateFile();
    setCurrentRegionalTime(before);
    EXPECT_EQ(readBytes(path), bomAndLines({u"[System]", u"tSvrStartTime=1:00:00 PM", u""}));
}

struct BadFile {
    const char* name;
    QByteArray bytes;
};

class NotUtf8 : public testing::TestWithParam<BadFile> {};

TEST_P(NotUtf8, FailsWithTheEncodingErrorAndLeavesTheFile) {
    ScratchDir dir;
    const QString path = dir.file(QStringLiteral("s.ini"));
    writeBytes(path, GetParam().bytes);
    EXPECT_THROW(TMemIniFile(path, japanese()), EEncodingError);
    EXPECT_EQ(readBytes(path), GetParam().bytes);
}

// Lengths are given where the bytes contain NULs, at which the constructor would otherwise stop.
// 22 is the two-byte mark and ten characters of two bytes each; 12 is the ten bytes of the first
// line, the NUL and 0xFF. Neither 0xFF nor 0x90 can start a character in UTF-8. The last case
// shows that the check goes on past a NUL.
INSTANTIATE_TEST_SUITE_P(
    Files, NotUtf8,
    testing::Values(BadFile{"Utf16", QByteArray("\xFF\xFE[\0S\0y\0s\0t\0e\0m\0]\0\r\0\n\0", 22)},
                    BadFile{"ShiftJisJapanese",
                            QByteArray("[System]\r\nmemo=\x90\xDD\x92\xE8\r\n")},
                    BadFile{"AfterANul", QByteArray("[System]\r\n\0\xFF", 12)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFile, AsciiShiftJisReadsAndBecomesUtf8) {
    // ASCII bytes are valid UTF-8 as they stand, so the file loads without the mark, and the next
    // write adds it.
    writeBytes(path(), "[System]\r\ni_cb_A2=7\r\n");
    EXPECT_EQ(readSetting(open(), settings::i_cb_A2), 7);
    TMemIniFile ini = open();
    writeSetting(ini, settings::i_cb_A3, 1);
    ini.UpdateFile();
    EXPECT_EQ(readBytes(path()), bomAndLines({u"[System]", u"i_cb_A2=7", u"i_cb_A3=1", u""}));
}

TEST_F(SettingsFile, JapaneseTextSurvivesARewrite) {
    // U+3000 is the ideographic space: trimming must not take it from the end of the value.
    given({u"[メモ]", u"名前=値\u3000", u"[System]"});
    close(1, 2, 3, 4);
    EXPECT_EQ(readBytes(path()),
              bomAndLines({u"[メモ]", u"名前=値\u3000", u"", u"[System]", u"Form1Top2=1",
                           u"Form1Left2=2", u"Form1ClientWidth2=3", u"Form1ClientHeight2=4", u""}));
}

TEST_F(SettingsFile, EachWriteLoadsTheOtherCopysKeysFirst) {
    close(1, 2, 3, 4);
    {
        TMemIniFile alarmSide = open();
        writeSetting(alarmSide, settings::i_cb_A1, 1);
        alarmSide.UpdateFile();
    }
    // This load comes after alarmSide has written, so i_cb_A1=1 is in the copy that goes back to
    // the disk with the new top, 9.
    close(9, 2, 3, 4);
    const TMemIniFile ini = open();
    EXPECT_EQ(readSetting(ini, settings::i_cb_A1), 1);
    EXPECT_EQ(readSetting(ini, settings::Form1Top2, 0), 9);
}

// A caller that can afford no wait (the GUI thread applying the settings dialog) tries the
// load and the write once each: the file held by a writer fails the load, by a reader the
// write.
TEST_F(SettingsFile, AHeldFileFailsAtOnceForACallerThatCannotWait) {
    given({u"[System]", u"i_cb_A1=1"});
    int pauses = 0;
    const os::Seam counted({.pause = [&pauses] { ++pauses; }});
    {
        const LockHolder writer(path(), LockHolder::Writing);
        EXPECT_EQ(errorOf([&] { TMemIniFile(path(), japanese(), HeldFileWait::None); }),
                  EFOpenError(path(), lockedText()).message());
    }
    // Opened between the two locks, so that the load succeeds and only the write meets a held
    // file.
    TMemIniFile ini(path(), japanese(), HeldFileWait::None);
    writeSetting(ini, settings::i_cb_A1, 0);
    {
        const LockHolder reader(path(), LockHolder::Reading);
        EXPECT_EQ(errorOf([&] { ini.UpdateFile(HeldFileWait::None); }),
                  EFCreateError(path(), lockedText()).message());
    }
    EXPECT_EQ(pauses, 0);
    // given() wrote no closing blank line and a write would add one, so equal bytes show that the
    // file was not rewritten at all.
    EXPECT_EQ(readBytes(path()), bomAndLines({u"[System]", u"i_cb_A1=1"}));
}

TEST_F(SettingsFile, DestroyingTheCopyNeverWrites) {
    given({u"[System]", u"i_cb_A1=1"});
    {
        TMemIniFile ini = open();
        // The 0 is dropped with the object: a caller that leaves out UpdateFile loses its changes
        // without an error.
        writeSetting(ini, settings::i_cb_A1, 0);
    }
    EXPECT_EQ(readBytes(path()), bomAndLines({u"[System]", u"i_cb_A1=1"}));
}

} // namespace
