/*
 * Exercises IniText on bytes in memory: reading them into sections and lines, editing lines by
 * position, and giving the pieces of the file to write. The helpers turn a literal into sections
 * that can be compared with expected ones, and the pieces are joined before their bytes are
 * compared. Sections and lines are counted from zero, and bare lines count too.
 */
#include "store/IniText.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>

using namespace pomelk;
using namespace pomelk::test;

namespace {

using Sections = std::vector<IniSectionText>;

IniText textOf(const QString& text) {
    // The 0 is the offset at which reading starts: these texts carry no byte-order mark to skip.
    return IniText(text.toUtf8(), 0);
}

Sections parse(const char16_t* text) {
    return sectionsOf(textOf(QString::fromUtf16(text)));
}

// The lines are given as they are kept, trimmed and rejoined: "a=1" for a loaded "a = 1".
IniSectionText section(const char16_t* name, std::initializer_list<const char16_t*> lines) {
    IniSectionText s{QString::fromUtf16(name), {}};
    for (const char16_t* line : lines)
        s.lines.append(QString::fromUtf16(line));
    return s;
}

TEST(IniText, LinesEndAtCrLfCrOrLf) {
    EXPECT_EQ(parse(u"[S]\r\na=1\rb=2\nc=3\r\n\r\nd=4"),
              Sections({section(u"S", {u"a=1", u"b=2", u"c=3", u"d=4"})}));
    // "\n\r" is two breaks, not one, and the empty line between them is dropped.
    EXPECT_EQ(parse(u"[S]\n\ra=1\r\rb=2\n\nc=3\r"),
              Sections({section(u"S", {u"a=1", u"b=2", u"c=3"})}));
}

TEST(IniText, NulEndsTheText) {
    // Not passed through parse(), whose fromUtf16 would itself stop at the zero; the literal keeps
    // its full length, so the cut is IniText's own.
    const QString text = QStringLiteral("[S]\r\na=1\0b=2\r\nc=3");
    EXPECT_EQ(sectionsOf(textOf(text)), Sections({section(u"S", {u"a=1"})}));
}

TEST(IniText, StartsWhereItIsTold) {
    EXPECT_EQ(sectionsOf(IniText("\xEF\xBB\xBF[S]\r\na=1", 3)),
              Sections({section(u"S", {u"a=1"})}));
}

TEST(IniText, TrimsControlCharactersAndBlanksOnly) {
    // The ideographic space U+3000 is not trimmed, so it stays part of the key and of the value.
    EXPECT_EQ(parse(u"\t [S] \x01\r\n \t a = 1 \x1F\r\n\u3000b=\u30002\u3000\r\n"),
              Sections({section(u"S", {u"a=1", u"\u3000b=\u30002\u3000"})}));
}

TEST(IniText, DropsCommentsEmptyLinesAndLinesBeforeTheFirstHeader) {
    EXPECT_EQ(parse(u"early=1\r\nbare\r\n; comment\r\n[S]\r\n;a=1\r\n   \r\n\r\n b=2"),
              Sections({section(u"S", {u"b=2"})}));
}

TEST(IniText, KeyLinesAreRejoinedAroundTheFirstEqualsSign) {
    EXPECT_EQ(parse(u"[S]\r\n a = b = c \r\n=x\r\nk=\r\n# not a comment = kept\r\n"),
              Sections({section(u"S", {u"a=b = c", u"=x", u"k=", u"# not a comment=kept"})}));
}

TEST(IniText, BareLinesStayInPlace) {
    EXPECT_EQ(parse(u"[S]\r\nfirst\r\na=1\r\n  just words  \r\n"),
              Sections({section(u"S", {u"first", u"a=1", u"just words"})}));
}

TEST(IniText, EveryHeaderOpensASection) {
    EXPECT_EQ(parse(u"[S]\r\na=1\r\n[ T ]\r\n[s]\r\nb=2\r\n[]\r\n[S]x\r\n[\r\n]\r\n"),
              Sections({section(u"S", {u"a=1"}), section(u"T", {}), section(u"s", {u"b=2"}),
                        section(u"", {u"[S]x", u"[", u"]"})}));
}

TEST(IniText, EmptyText) {
    EXPECT_TRUE(parse(u"").empty());
    EXPECT_TRUE(parse(u"\r\n\r\n").empty());
    EXPECT_EQ(joined(IniText().filePieces()), kBom);
    // The pieces are views that own no bytes; the temporary text lives until the whole expression
    // is done.
    EXPECT_EQ(joined(textOf(QStringLiteral("\r\n")).filePieces()), kBom);
}

TEST(IniText, WritesEachSectionWithOneEmptyLineAfterIt) {
    const IniText text =
        textOf(QStringLiteral("[System]\na = 1\n  bare \n b=2\r[Other]\r\n;note\n[Third]\nc=3"));
    EXPECT_EQ(joined(text.filePieces()),
              kBom + "[System]\r\na=1\r\nbare\r\nb=2\r\n\r\n[Other]\r\n\r\n[Third]\r\nc=3\r\n\r\n");
}

TEST(IniText, ChangedAndAddedLinesAreWrittenInTheirPlaces) {
    IniText text = textOf(QStringLiteral("[A]\r\nx=1\r\nbare\r\ny = 2\r\n[B]\r\nz=3\r\n"));
    text.replaceLine(0, 2, "Y=b=2");
    text.appendLine(0, "w=");
    const qsizetype c = text.appendSection("C");
    EXPECT_EQ(c, 2);
    EXPECT_EQ(text.appendLine(c, "=v"), 0);
    // Replaced after the appends: they go to the end, so earlier positions still hold.
    text.replaceLine(0, 0, "X=9");
    EXPECT_EQ(sectionsOf(text), Sections({section(u"A", {u"X=9", u"bare", u"Y=b=2", u"w="}),
                                          section(u"B", {u"z=3"}), section(u"C", {u"=v"})}));
    EXPECT_EQ(joined(text.filePieces()),
              kBom +
                  "[A]\r\nX=9\r\nbare\r\nY=b=2\r\nw=\r\n\r\n[B]\r\nz=3\r\n\r\n[C]\r\n=v\r\n\r\n");
    // A line's key is its text before the first "=".
    EXPECT_EQ(text.text(text.line(0, 2).key), "Y");
    EXPECT_EQ(text.text(text.line(0, 2).value), "b=2");
}

// Runs of lines that the file holds as they are written go out as single pieces.
TEST(IniText, AFileInTheWrittenFormIsWrittenFromItsOwnBytes) {
    // Already in the written form: the mark, CR LF throughout and one empty line after each
    // section.
    const QByteArray file = kBom + "[A]\r\nx=1\r\nbare\r\n\r\n[B]\r\ny=2\r\n\r\n";
    IniText text(file, 3);
    // The single piece includes the mark, although reading started after it at offset 3.
    EXPECT_EQ(text.filePieces(), std::vector<QByteArrayView>{file});
    text.replaceLine(0, 0, "X=10");
    // Fetched anew after the edit, which breaks the single run: "X=10" is not among the file's
    // bytes and needs a piece of its own.
    const std::vector<QByteArrayView> pieces = text.filePieces();
    EXPECT_EQ(joined(pieces), kBom + "[A]\r\nX=10\r\nbare\r\n\r\n[B]\r\ny=2\r\n\r\n");
    EXPECT_EQ(pieces.size(), 4u) << "the file up to the line, the line, its break, the rest";
}

} // namespace
