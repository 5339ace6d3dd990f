// How a settings file's lines are read into sections, shown by what a rewrite of the loaded
// copy gives: every section as its header, its lines and one empty line, all ending in CR LF.
#include "StoreTestSupport.h"
#include "store/TMemIniFile.h"

#include <gtest/gtest.h>

using namespace pomelk;
using namespace pomelk::test;

namespace {

// Both texts are byte arrays, so that a row can hold a zero byte if it gives the length: the 17 in
// NulEndsTheText counts on past the zero to the end of "c=3".
struct Rewrite {
    const char* name;
    QByteArray file;
    QByteArray written; // after the byte-order mark
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name instead of its raw
// bytes.
void PrintTo(const Rewrite& r, std::ostream* os) {
    *os << r.name;
}

// Loads the bytes and writes the copy straight back.
QByteArray rewritten(const QByteArray& file) {
    ScratchDir dir;
    const QString path = dir.file(QStringLiteral("s.ini"));
    writeBytes(path, file);
    TMemIniFile ini(path, japanese());
    // No value is set before this: the rows rely on a rewrite even when nothing was changed.
    ini.UpdateFile();
    return readBytes(path);
}

class IniLines : public testing::TestWithParam<Rewrite> {};

TEST_P(IniLines, AreWrittenBackAsLoaded) {
    // The mark is expected in front of every result, also where the loaded bytes had none.
    EXPECT_EQ(rewritten(GetParam().file), kBom + GetParam().written);
}

// Some literals are split after \x80 because a hex escape takes in every hex digit that follows,
// and "b" and "2" are such digits. In EveryHeaderOpensASection "[ T ]" becomes "[T]" and "[s]"
// stays apart from "[S]", while "[S]x", "[" and "]" are no headers and stay as bare lines of the
// section with the empty name.
INSTANTIATE_TEST_SUITE_P(
    Table, IniLines,
    testing::Values(
        Rewrite{"LinesEndAtCrLfCrOrLf", "[S]\r\na=1\rb=2\nc=3\r\n\r\nd=4",
                "[S]\r\na=1\r\nb=2\r\nc=3\r\nd=4\r\n\r\n"},
        Rewrite{"EmptyLinesOfEveryBreakAreDropped", "[S]\n\ra=1\r\rb=2\n\nc=3\r",
                "[S]\r\na=1\r\nb=2\r\nc=3\r\n\r\n"},
        Rewrite{"NulEndsTheText", QByteArray("[S]\r\na=1\0b=2\r\nc=3", 17), "[S]\r\na=1\r\n\r\n"},
        Rewrite{"TheLeadingByteOrderMarkIsSkipped", "\xEF\xBB\xBF[S]\r\na=1", "[S]\r\na=1\r\n\r\n"},
        Rewrite{"TrimsControlCharactersAndBlanksOnly",
                "\t [S] \x01\r\n \t a = 1 \x1F\r\n\xE3\x80\x80"
                "b=\xE3\x80\x80"
                "2\xE3\x80\x80\r\n",
                "[S]\r\na=1\r\n\xE3\x80\x80"
                "b=\xE3\x80\x80"
                "2\xE3\x80\x80\r\n\r\n"},
        Rewrite{"DropsCommentsEmptyLinesAndLinesBeforeTheFirstHeader",
                "early=1\r\nbare\r\n; comment\r\n[S]\r\n;a=1\r\n   \r\n\r\n b=2",
                "[S]\r\nb=2\r\n\r\n"},
        Rewrite{"KeyLinesAreRejoinedAroundTheFirstEqualsSign",
                "[S]\r\n a = b = c \r\n=x\r\nk=\r\n# not a comment = kept\r\n",
                "[S]\r\na=b = c\r\n=x\r\nk=\r\n# not a comment=kept\r\n\r\n"},
        Rewrite{"BareLinesStayInPlace", "[S]\r\nfirst\r\na=1\r\n  just words  \r\n",
                "[S]\r\nfirst\r\na=1\r\njust words\r\n\r\n"},
        Rewrite{"EveryHeaderOpensASection",
                "[S]\r\na=1\r\n[ T ]\r\n[s]\r\nb=2\r\n[]\r\n[S]x\r\n[\r\n]\r\n",
                "[S]\r\na=1\r\n\r\n[T]\r\n\r\n[s]\r\nb=2\r\n\r\n[]\r\n[S]x\r\n[\r\n]\r\n\r\n"},
        Rewrite{"EmptyText", "", ""}, Rewrite{"OnlyLineBreaks", "\r\n\r\n", ""},
        Rewrite{"WritesEachSectionWithOneEmptyLineAfterIt",
                "[System]\na = 1\n  bare \n b=2\r[Other]\r\n;note\n[Third]\nc=3",
                "[System]\r\na=1\r\nbare\r\nb=2\r\n\r\n[Other]\r\n\r\n[Third]\r\nc=3\r\n\r\n"},
        Rewrite{"AFileInTheWrittenFormStaysAsItIs",
                "\xEF\xBB\xBF[A]\r\nx=1\r\nbare\r\n\r\n[B]\r\ny=2\r\n\r\n",
                "[A]\r\nx=1\r\nbare\r\n\r\n[B]\r\ny=2\r\n\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing file loads as an empty one, and the update creates it.
TEST(IniLinesWritten, NoFileGivesTheMarkAlone) {
    ScratchDir dir;
    const QString path = dir.file(QStringLiteral("s.ini"));
    TMemIniFile ini(path, japanese());
    ini.UpdateFile();
    EXPECT_EQ(readBytes(path), kBom);
}

TEST(IniLinesWritten, ChangedAndAddedLinesAreWrittenInTheirPlaces) {
    ScratchDir dir;
    const QString path = dir.file(QStringLiteral("s.ini"));
    writeBytes(path, "[A]\r\nx=1\r\nbare\r\ny = 2\r\n[B]\r\nz=3\r\n");
    TMemIniFile ini(path, japanese());
    // Finds "[A]" and "y = 2" in spite of the letter case. The value stays 2, but the line takes
    // the caller's spelling of the key: "Y=2".
    ini.WriteInteger(u"a", u"Y", 2);
    ini.WriteInteger(u"A", u"w", 0);
    // No section C exists yet, so it is added after B; the empty key gives the line "=5".
    ini.WriteInteger(u"C", u"", 5);
    ini.WriteInteger(u"A", u"X", 9);
    ini.UpdateFile();
    EXPECT_EQ(readBytes(path),
              kBom + "[A]\r\nX=9\r\nbare\r\nY=2\r\nw=0\r\n\r\n[B]\r\nz=3\r\n\r\n[C]\r\n=5\r\n\r\n");
}

} // namespace
