// Finding sections and keys by name: Unicode upper-casing, the first match counting, at any
// size of file.
#include "StoreTestSupport.h"
#include "store/IniText.h"
#include "store/TMemIniFile.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>

using namespace pomelk;
using namespace pomelk::test;

namespace {

// The quick path of upper-casing gives exactly what Qt's full mapping gives, for every
// character of the Basic Multilingual Plane.
TEST(UpperName, MatchesQtsFullMappingForEveryCharacter) {
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        const QString name = u'a' + QString(QChar(c)) + u'z';
        ASSERT_EQ(upperName(name), name.toUpper()) << "U+" << std::hex << unsigned(c);
    }
}

struct NameCase {
    const char16_t* name;
    const char16_t* upper;
    bool simple; // every character maps to one by the quick path
};

class UpperNames : public testing::TestWithParam<NameCase> {};

TEST_P(UpperNames, AsCompared) {
    const NameCase& c = GetParam();
    const QString name = QString::fromUtf16(c.name);
    EXPECT_EQ(upperName(name), QString::fromUtf16(c.upper));
    QString out(name.size(), QChar());
    EXPECT_EQ(upperSimpleName(name, out.data()), c.simple);
    if (c.simple) {
        EXPECT_EQ(out, QString::fromUtf16(c.upper));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, UpperNames,
    testing::Values(NameCase{u"", u"", true}, NameCase{u"Form1Top2", u"FORM1TOP2", true},
                    NameCase{u"i_cb_A1 [x]=~", u"I_CB_A1 [X]=~", true},
                    NameCase{u"ユーザー設定、午前", u"ユーザー設定、午前", true},
                    NameCase{u"ünïcode", u"ÜNÏCODE", false}, NameCase{u"straße", u"STRASSE", false},
                    NameCase{u"ｆｕｌｌ", u"ＦＵＬＬ", false}, NameCase{u"ǆ", u"Ǆ", false},
                    NameCase{u"x😀y", u"X😀Y", false}),
    [](const auto& info) { return textName(info.param.name); });

class IniLookup : public testing::Test {
protected:
    QString path() const { return dir.file(QStringLiteral("s.ini")); }
    TMemIniFile given(std::initializer_list<QStringView> lines) const {
        writeBytes(path(), bomAndLines(lines));
        return TMemIniFile(path(), japanese());
    }

    ScratchDir dir;
};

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
