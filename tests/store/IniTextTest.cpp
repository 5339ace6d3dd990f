#include "store/IniText.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>

namespace pomelk {

void PrintTo(const IniSection& s, std::ostream* os) {
    *os << '[' << s.name.toStdString() << ']';
    for (const QString& e : s.entries)
        *os << " {" << e.toStdString() << '}';
}

} // namespace pomelk

using namespace pomelk;

namespace {

IniSections parse(const char16_t* text) {
    return parseIniText(QString::fromUtf16(text));
}

IniSection section(const char16_t* name, std::initializer_list<const char16_t*> entries) {
    IniSection s{QString::fromUtf16(name), {}};
    for (const char16_t* e : entries)
        s.entries.append(QString::fromUtf16(e));
    return s;
}

TEST(IniText, LinesEndAtCrLfCrOrLf) {
    EXPECT_EQ(parse(u"[S]\r\na=1\rb=2\nc=3\r\n\r\nd=4"),
              IniSections({section(u"S", {u"a=1", u"b=2", u"c=3", u"d=4"})}));
}

TEST(IniText, NulEndsTheText) {
    const QString text = QStringLiteral("[S]\r\na=1\0b=2\r\nc=3");
    EXPECT_EQ(parseIniText(text), IniSections({section(u"S", {u"a=1"})}));
}

TEST(IniText, TrimsControlCharactersAndBlanksOnly) {
    EXPECT_EQ(parse(u"\t [S] \x01\r\n \t a = 1 \x1F\r\n\u3000b=\u30002\u3000\r\n"),
              IniSections({section(u"S", {u"a=1", u"\u3000b=\u30002\u3000"})}));
}

TEST(IniText, DropsCommentsEmptyLinesAndLinesBeforeTheFirstHeader) {
    EXPECT_EQ(parse(u"early=1\r\nbare\r\n; comment\r\n[S]\r\n;a=1\r\n   \r\n\r\n b=2"),
              IniSections({section(u"S", {u"b=2"})}));
}

TEST(IniText, KeyLinesAreRejoinedAroundTheFirstEqualsSign) {
    EXPECT_EQ(parse(u"[S]\r\n a = b = c \r\n=x\r\nk=\r\n# not a comment = kept\r\n"),
              IniSections({section(u"S", {u"a=b = c", u"=x", u"k=", u"# not a comment=kept"})}));
}

TEST(IniText, BareLinesStayInPlace) {
    EXPECT_EQ(parse(u"[S]\r\nfirst\r\na=1\r\n  just words  \r\n"),
              IniSections({section(u"S", {u"first", u"a=1", u"just words"})}));
}

TEST(IniText, EveryHeaderOpensASection) {
    EXPECT_EQ(parse(u"[S]\r\na=1\r\n[ T ]\r\n[s]\r\nb=2\r\n[]\r\n[S]x\r\n"),
              IniSections({section(u"S", {u"a=1"}), section(u"T", {}), section(u"s", {u"b=2"}),
                           section(u"", {u"[S]x"})}));
}

TEST(IniText, EmptyText) {
    EXPECT_TRUE(parse(u"").isEmpty());
    EXPECT_TRUE(parse(u"\r\n\r\n").isEmpty());
    EXPECT_EQ(buildIniText({}), QString());
}

TEST(IniText, BuildsEachSectionWithOneEmptyLineAfterIt) {
    EXPECT_EQ(buildIniText({section(u"System", {u"a=1", u"bare"}), section(u"Other", {})}),
              QStringLiteral("[System]\r\na=1\r\nbare\r\n\r\n[Other]\r\n\r\n"));
}

} // namespace
