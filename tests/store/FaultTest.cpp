// Faults beyond a single failing call: settings files of several megabytes of junk.
#include "StoreTestSupport.h"
#include "fuzz/IniModel.h"
#include "store/Errors.h"
#include "store/SettingsKeys.h"
#include "store/TMemIniFile.h"
#include "store/Utf8Text.h"

#include <gtest/gtest.h>
#include <random>

using namespace pomelk;
using namespace pomelk::test;

namespace {

// Closing the window: the placement keys are written.
void close(TMemIniFile& ini) {
    writeSetting(ini, settings::Form1Top2, 1);
    writeSetting(ini, settings::Form1Left2, 2);
    writeSetting(ini, settings::Form1ClientWidth2, 3);
    writeSetting(ini, settings::Form1ClientHeight2, 4);
}

class JunkSettings : public testing::Test {
protected:
    QString path() const { return dir.file(QStringLiteral("pomelk_ユーザー設定.ini")); }

    ScratchDir dir;
    std::mt19937 random{4242};
};

TEST_F(JunkSettings, RandomBytesFailWithTheEncodingErrorAndStayAsTheyAre) {
    QByteArray junk(4 * 1024 * 1024, Qt::Uninitialized);
    for (char& c : junk)
        c = static_cast<char>(random());
    writeBytes(path(), junk);
    EXPECT_EQ(errorOf([&] {
                  TMemIniFile ini(path(), japanese());
                  close(ini);
                  ini.UpdateFile();
              }),
              EEncodingError().message());
    EXPECT_EQ(readBytes(path()), junk);
}

// Text of every kind that a hand edit or a broken tool might leave: headers, key lines, bare
// lines and comments of random characters, control characters, blanks and all three line
// breaks, everything but NUL, which ends the text.
QString junkText(std::mt19937& random, qsizetype size) {
    const QString alphabet = QStringLiteral("[]=;#\"' \t\x01\x1F\x7F") +
                             QStringLiteral("abcXYZ019$+-:.") +
                             QStringLiteral("ßÜñ午前後設定\u3000\uFEFF\u2028\u00A0😀");
    const QString breaks[] = {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")};
    QString text;
    while (text.size() < size) {
        QString line;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) {
            const qsizetype at = static_cast<qsizetype>(random() % alphabet.size());
            // The emoji takes both halves of its surrogate pair.
            if (alphabet[at].isSurrogate())
                line += alphabet.mid(alphabet[at].isHighSurrogate() ? at : at - 1, 2);
            else
                line += alphabet[at];
        }
        switch (random() % 6) {
        case 0:
            line = u'[' + line + u']';
            break;
        case 1:
        case 2: {
            qsizetype middle = line.size() / 2;
            if (middle > 0 && line[middle].isLowSurrogate())
                --middle;
            line.insert(middle, QStringLiteral(" = "));
            break;
        }
        default:
            break;
        }
        text += line + breaks[random() % 3];
    }
    return text;
}

TEST_F(JunkSettings, RandomTextLoadsAndIsWrittenBackWithEverySection) {
    const QString junk = junkText(random, 3 * 1024 * 1024);
    const QByteArray bytes = kBom + junk.toUtf8();
    writeBytes(path(), bytes);

    fuzz::ModelSections expected = fuzz::parseModel(junk);
    ASSERT_GT(expected.size(), 1000);
    for (const fuzz::ModelSection& s : expected)
        ASSERT_NE(s.name.toUpper(), QStringLiteral("SYSTEM")) << "the junk holds a System section";
    {
        TMemIniFile ini(path(), japanese());
        EXPECT_EQ(readBytes(path()), bytes);
        close(ini);
        ini.UpdateFile();
    }
    expected.append(
        {QStringLiteral("System"),
         {QStringLiteral("Form1Top2=1"), QStringLiteral("Form1Left2=2"),
          QStringLiteral("Form1ClientWidth2=3"), QStringLiteral("Form1ClientHeight2=4")}});
    EXPECT_TRUE(fuzz::parseModel(decodeUtf8File(readBytes(path()))) == expected)
        << "the sections written back differ from those loaded";
}

} // namespace
