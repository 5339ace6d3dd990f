// The memo file. Any bytes either load or fail with the encoding error alone, exactly when they
// are not UTF-8 by a decoder of our own; a loaded text is the file's text with every line
// break made CR LF. Any text saved and loaded again is that text with its line breaks made
// CR LF and each lone surrogate made "?", and the file holds the mark and the text in UTF-8.
#include "FuzzSupport.h"
#include "store/Errors.h"
#include "store/MemoFile.h"

#include <QFile>
#include <optional>

namespace {

using namespace pomelk;
using namespace pomelk::fuzz;

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
std::optional<QString> decodeStrictly(QByteArrayView bytes) {
    QString text;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07;
        } else {
            return std::nullopt;
        }
        if (i + length > bytes.size())
            return std::nullopt;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            c = c << 6 | (next & 0x3F);
        }
        if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
            (c >= 0xD800 && c <= 0xDFFF))
            return std::nullopt;
        if (QChar::requiresSurrogates(c)) {
            text += QChar(QChar::highSurrogate(c));
            text += QChar(QChar::lowSurrogate(c));
        } else {
            text += QChar(static_cast<char16_t>(c));
        }
        i += length;
    }
    return text;
}

QString crLfBreaks(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(u'\r', u'\n')
        .replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

QString loneSurrogatesAsQuestionMarks(const QString& text) {
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            result += c;
            result += text[++i];
        } else {
            result += c.isSurrogate() ? QChar(u'?') : c;
        }
    }
    return result;
}

void removeFile(const QString& path) {
    QFile::remove(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // The bytes as a memo file.
    const QString path = scratchFile(QStringLiteral("memo.txt"));
    writeFile(path, bytes);
    const QByteArrayView body =
        bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    const std::optional<QString> expected = decodeStrictly(body);
    try {
        const QString text = MemoFile(path).load();
        require(expected.has_value(), "a file that is not UTF-8 fails to load");
        require(text == crLfBreaks(*expected), "the loaded text is the file's with CR LF breaks");
    } catch (const EEncodingError&) {
        require(!expected, "a UTF-8 file loads");
    }

    // The bytes as UTF-16 text typed into the memo, odd surrogates and all.
    const QString typed(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
    const QString saved = scratchFile(QStringLiteral("saved.txt"));
    removeFile(saved);
    MemoFile(saved).save(typed);
    QString written = typed;
    written.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    require(readFile(saved) == "\xEF\xBB\xBF" + written.toUtf8(),
            "the saved file is the mark and the text in UTF-8, paragraph separators as CR LF");
    require(MemoFile(saved).load() == crLfBreaks(loneSurrogatesAsQuestionMarks(written)),
            "a saved text loads again with CR LF breaks");
    return 0;
}
