// Finding sections and keys by name: Unicode upper-casing, the first match counting, at any
// size of file.
#include "StoreTestSupport.h"
#include "store/TMemIniFile.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>

using namespace pomelk;
using namespace pomelk::test;

namespace {

class IniLookup : public testing::Test {
protected:
    QString path() const { return dir.file(QStringLiteral("s.ini")); }
    TMemIniFile given(std::initializer_list<QStringView> lines) const {
        writeBytes(path(), bomAndLines(lines));
        return TMemIniFile(path(), japanese());
    }

    ScratchDir dir;
};

struct NameCase {
    const char16_t* name;
    const char16_t* upper;
};

class UpperCasedNames : public testing::TestWithParam<NameCase> {
protected:
    QString path() const { return dir.file(QStringLiteral("s.ini")); }

    ScratchDir dir;
};

// A section and a key of the name are found by the name in any of its letter cases, compared
// upper-cased as Unicode maps them (ß is SS), and by nothing longer.
TEST_P(UpperCasedNames, AreFoundByTheirUpperCase) {
    const QString name = QString::fromUtf16(GetParam().name);
    const QString upper = QString::fromUtf16(GetParam().upper);
    // A key's name ends at its first "=", so such a name is a section's only.
    const QString key = name.contains(u'=') ? QStringLiteral("k") : name;
    const QString upperKey = name.contains(u'=') ? QStringLiteral("K") : upper;
    writeBytes(path(), bomAndLines({u'[' + name + u']', key + QStringLiteral("=1")}));
    const TMemIniFile ini(path(), japanese());
    EXPECT_EQ(ini.ReadInteger(name, key, 0), 1);
    EXPECT_EQ(ini.ReadInteger(upper, upperKey, 0), 1);
    EXPECT_EQ(ini.ReadInteger(name + u'x', key, 0), 0);
    EXPECT_EQ(ini.ReadInteger(name, key + u'x', 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, UpperCasedNames,
                         testing::Values(NameCase{u"", u""}, NameCase{u"Form1Top2", u"FORM1TOP2"},
                                         NameCase{u"i_cb_A1 [x]=~", u"I_CB_A1 [X]=~"},
                                         NameCase{u"ユーザー設定、午前", u"ユーザー設定、午前"},
                                         NameCase{u"ünïcode", u"ÜNÏCODE"},
                                         NameCase{u"straße", u"STRASSE"},
                                         NameCase{u"ｆｕｌｌ", u"ＦＵＬＬ"}, NameCase{u"ǆ", u"Ǆ"},
                                         NameCase{u"x😀y", u"X😀Y"}, NameCase{u"設定ß", u"設定SS"},
                                         NameCase{u"\uFEFFsystem", u"\uFEFFSYSTEM"}),
                         [](const auto& info) { return textName(info.param.name); });

// A name that is no valid UTF-16 is kept as the file holds it, its lone surrogate as "?",
// and is compared as kept.
TEST_F(IniLookup, ALoneSurrogateIsComparedAsWritten) {
    TMemIniFile ini = given({u"[S]"});
    const QString lone = QStringLiteral("k") + QChar(0xD800);
    ini.WriteInteger(u"S", lone, 1);
    EXPECT_EQ(ini.ReadInteger(u"S", u"K?", 0), 1);
    ini.WriteInteger(u"S", u"k?", 2);
    EXPECT_EQ(ini.ReadInteger(u"S", lone, 0), 2);
    ini.UpdateFile();
    EXPECT_EQ(readBytes(path()), bomAndLines({u"[S]", u"k?=2", u""}));
}

TEST_F(IniLookup, NamesOutsideAsciiAreFoundWithoutRegardToCase) {
    const TMemIniFile ini = given({u"[ünïcode]", u"straße=5", u"ｋｅｙ=6", u"[Größe]", u"a=7"});
    EXPECT_EQ(ini.ReadInteger(u"ÜNÏCODE", u"STRASSE", 0), 5);
    EXPECT_EQ(ini.ReadInteger(u"Ünïcode", u"ＫＥＹ", 0), 6);
    EXPECT_EQ(ini.ReadInteger(u"GRÖSSE", u"A", 0), 7);
    EXPECT_EQ(ini.ReadInteger(u"unicode", u"strasse", 0), 0);
}

TEST_F(IniLookup, TheFirstOfEqualNamesCountsAlsoWhenOnlyTheirUpperCaseIsEqual) {
    TMemIniFile ini =
        given({u"[GRÖSSE]", u"STRASSE=1", u"straße=2", u"[größe]", u"STRASSE=3", u"x=4"});
    EXPECT_EQ(ini.ReadInteger(u"Größe", u"Straße", 0), 1);
    EXPECT_EQ(ini.ReadInteger(u"Größe", u"x", 0), 0);
    ini.WriteInteger(u"größe", u"straße", 9);
    ini.WriteInteger(u"größe", u"x", 8);
    EXPECT_EQ(ini.ReadInteger(u"GRÖSSE", u"STRASSE", 0), 9);
    ini.UpdateFile();
    EXPECT_EQ(readBytes(path()), bomAndLines({u"[GRÖSSE]", u"straße=9", u"straße=2", u"x=8", u"",
                                              u"[größe]", u"STRASSE=3", u"x=4", u""}));
}

// A byte-order mark after the file's first one is a character like any other.
TEST_F(IniLookup, AByteOrderMarkInsideTheTextIsACharacter) {
    const TMemIniFile ini =
        given({u"[\uFEFFSystem]", u"a=1", u"[System]", u"\uFEFFb=2", u"t=\uFEFF1:05:30"});
    EXPECT_EQ(ini.ReadInteger(u"\uFEFFsystem", u"A", 0), 1);
    EXPECT_EQ(ini.ReadInteger(u"System", u"a", 0), 0);
    EXPECT_EQ(ini.ReadInteger(u"System", u"\uFEFFB", 0), 2);
    EXPECT_EQ(ini.ReadInteger(u"System", u"b", 0), 0);
    EXPECT_EQ(ini.ReadTime(u"System", u"t", DateTime::fromTime(0, 22, 0)),
              DateTime::fromTime(0, 22, 0));
}

TEST_F(IniLookup, KeysAppendedByWritesAreFoundLikeLoadedOnes) {
    TMemIniFile ini = given({u"[A]", u"bare", u"=12"});
    ini.WriteInteger(u"B", u"k", 1);
    ini.WriteInteger(u"a", u"K", 2);
    ini.WriteInteger(u"b", u"K", 3);
    EXPECT_EQ(ini.ReadInteger(u"B", u"k", 0), 3);
    EXPECT_EQ(ini.ReadInteger(u"A", u"k", 0), 2);
    EXPECT_EQ(ini.ReadInteger(u"A", u"bare", 0), 0);
    EXPECT_EQ(ini.ReadInteger(u"A", u"", 5), 12);
}

// A key line's key is its text before the first "=": a name that holds one is never found,
// and a line written under it is keyed by its first part, which an earlier line may hold.
TEST_F(IniLookup, ANameHoldingAnEqualsSignIsKeyedByItsTextBeforeIt) {
    TMemIniFile ini = given({u"[S]", u"a=5"});
    ini.WriteInteger(u"S", u"a=b", 1);
    ini.WriteInteger(u"S", u"a=b", 2);
    ini.WriteInteger(u"S", u"c=d", 3);
    EXPECT_EQ(ini.ReadInteger(u"S", u"a=b", 7), 7);
    EXPECT_EQ(ini.ReadInteger(u"S", u"a", 7), 5);
    ini.WriteInteger(u"S", u"c", 4);
    ini.UpdateFile();
    EXPECT_EQ(readBytes(path()), bomAndLines({u"[S]", u"a=5", u"a=b=1", u"a=b=2", u"c=4", u""}));
}

// A section that grows key by key through writes finds each key, the first of a name.
TEST_F(IniLookup, KeysWrittenOneByOneIntoASectionAreAllFound) {
    TMemIniFile ini = given({u"[Grown]", u"k0=-1"});
    for (int k = 0; k < 1000; ++k)
        ini.WriteInteger(u"grown", QStringLiteral("K%1").arg(k), k);
    for (int k = 0; k < 1000; ++k)
        ini.WriteInteger(u"New", QStringLiteral("k%1").arg(k), -k);
    int wrong = 0;
    for (int k = 0; k < 1000; ++k) {
        wrong += ini.ReadInteger(u"GROWN", QStringLiteral("k%1").arg(k), -7) != k;
        wrong += ini.ReadInteger(u"new", QStringLiteral("K%1").arg(k), -7) != -k;
    }
    EXPECT_EQ(wrong, 0);
    ini.UpdateFile();
    const QByteArray file = readBytes(path());
    EXPECT_TRUE(file.startsWith(kBom + "[Grown]\r\nK0=0\r\nK1=1\r\n"));
    EXPECT_TRUE(file.endsWith("k999=-999\r\n\r\n"));
}

// Many sections of many keys, with every key read back: each lookup finds its own line.
TEST_F(IniLookup, EveryKeyOfALargeFileIsFound) {
    QByteArray bytes = kBom;
    for (int s = 0; s < 200; ++s) {
        bytes += "[Section" + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < 200; ++k)
            bytes +=
                "Key" + QByteArray::number(k) + "=" + QByteArray::number(s * 1000 + k) + "\r\n";
    }
    writeBytes(path(), bytes);
    const TMemIniFile ini(path(), japanese());
    int wrong = 0;
    for (int s = 0; s < 200; ++s) {
        const QString section = QStringLiteral("SECTION%1").arg(s);
        for (int k = 0; k < 200; ++k)
            wrong += ini.ReadInteger(section, QStringLiteral("key%1").arg(k), -1) != s * 1000 + k;
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace
