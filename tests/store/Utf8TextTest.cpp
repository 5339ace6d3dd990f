/*
 * Pins down how the bytes of a file become text and back. Two parameterised tables feed
 * decodeUtf8File, one with bytes that must give a text and one with bytes that must throw
 * EEncodingError; plain tests cover encodeUtf8File and U+FFFD. Decoding takes the byte order mark
 * as optional and drops one at most, while encoding writes it even for an empty text.
 */
#include "store/Utf8Text.h"

#include "StoreTestSupport.h"
#include "store/Errors.h"

#include <gtest/gtest.h>

using namespace pomelk;
using namespace pomelk::test;

namespace {

struct Decoded {
    // Becomes the last part of the test's name, so it holds only letters, digits and "_" and
    // differs from the other rows of its table.
    const char* name;
    QByteArray bytes;
    QString text;
};

class DecodeValid : public testing::TestWithParam<Decoded> {};

TEST_P(DecodeValid, GivesTheText) {
    EXPECT_EQ(decodeUtf8File(GetParam().bytes), GetParam().text);
}

// Only a mark at the very start is dropped, and only once: two marks and "x" give U+FEFF and "x".
// The Nul row passes its length, 3, because QByteArray would otherwise stop at the zero byte and
// hold just "a".
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeValid,
    testing::Values(Decoded{"Empty", QByteArray(), QStringLiteral("")},
                    Decoded{"OnlyBom", kBom, QStringLiteral("")},
                    Decoded{"NoBom", QByteArray("a\xE3\x81\x82"), QStringLiteral("aあ")},
                    Decoded{"Bom", kBom + "a\xE3\x81\x82", QStringLiteral("aあ")},
                    Decoded{"SecondBomIsText", kBom + kBom + "x", QStringLiteral("\uFEFFx")},
                    Decoded{"BomNotAtStartIsText", "x" + kBom, QStringLiteral("x\uFEFF")},
                    Decoded{"Supplementary", QByteArray("\xF0\x9F\x98\x80"), QStringLiteral("😀")},
                    Decoded{"HighestCodePoint", QByteArray("\xF4\x8F\xBF\xBF"),
                            QStringLiteral("\U0010FFFF")},
                    Decoded{"Nul", QByteArray("a\0b", 3), QStringLiteral("a\0b")}),
    [](const auto& info) { return info.param.name; });

struct Invalid {
    const char* name;
    QByteArray bytes;
};

class DecodeInvalid : public testing::TestWithParam<Invalid> {};

TEST_P(DecodeInvalid, ThrowsTheEncodingError) {
    EXPECT_THROW(decodeUtf8File(GetParam().bytes), EEncodingError);
}

// The overlong rows spell a character in more bytes than it needs: C0 AF would be 0x2F, which fits
// in one. ED A0 80 would be the surrogate U+D800, and F4 90 80 80 would be U+110000, one past the
// highest code point.
INSTANTIATE_TEST_SUITE_P(Cases, DecodeInvalid,
                         testing::Values(Invalid{"Utf16", QByteArray("\xFF\xFE[\0S\0", 6)},
                                         Invalid{"ShiftJis", QByteArray("\x90\xDD\x92\xE8")},
                                         Invalid{"Overlong2", QByteArray("\xC0\xAF")},
                                         Invalid{"Overlong3", QByteArray("\xE0\x80\xAF")},
                                         Invalid{"Overlong4", QByteArray("\xF0\x8F\xBF\xBF")},
                                         Invalid{"Surrogate", QByteArray("\xED\xA0\x80")},
                                         Invalid{"AboveUnicode", QByteArray("\xF4\x90\x80\x80")},
                                         Invalid{"F5", QByteArray("\xF5\x80\x80\x80")},
                                         Invalid{"LoneContinuation", QByteArray("a\x80")},
                                         Invalid{"CutAtEnd", QByteArray("a\xE3\x81")},
                                         Invalid{"CutInside", QByteArray("\xE3\x81z")},
                                         Invalid{"AfterBom", kBom + "\xFF"}),
                         [](const auto& info) { return info.param.name; });

TEST(Utf8Text, EncodesWithTheByteOrderMark) {
    EXPECT_EQ(encodeUtf8File(QString()), kBom);
    EXPECT_EQ(encodeUtf8File(QStringLiteral("aあ\r\n")), kBom + "a\xE3\x81\x82\r\n");
    // A lone surrogate is written as "?", a pair as the one character it makes.
    EXPECT_EQ(encodeUtf8File(QStringLiteral("a") + QChar(0xD800) + QStringLiteral("😀")),
              kBom + "a?\xF0\x9F\x98\x80");
}

// A text that holds U+FFFD is checked strictly: the character itself is no error.
TEST(Utf8Text, AReplacementCharacterInTheFileIsText) {
    EXPECT_EQ(decodeUtf8File(kBom + "a\xEF\xBF\xBD"), QStringLiteral("a\uFFFD"));
    // The valid U+FFFD must not hide the stray FF after it.
    EXPECT_THROW(decodeUtf8File(kBom + "\xEF\xBF\xBD\xFF"), EEncodingError);
}

} // namespace
