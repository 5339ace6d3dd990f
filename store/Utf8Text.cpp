#include "Utf8Text.h"

#include "Errors.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace pomelk {
namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

qsizetype bomLength(QByteArrayView bytes) {
    return bytes.startsWith(kBom) ? 3 : 0;
}

// A mark at the start of the bytes is a character of the text; QString::fromUtf8 drops it.
QString decode(QByteArrayView utf8, bool& failed) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder(utf8);
    failed = decoder.hasError();
    return text;
}

// The text of UTF-8 bytes just as they are: a byte-order mark at their start stays a
// character.
QString utf8Text(QByteArrayView utf8) {
    // Qt's quickest decoder, where it keeps the text as it is.
    if (!utf8.startsWith(kBom))
        return QString::fromUtf8(utf8);
    bool failed = false;
    return decode(utf8, failed);
}

} // namespace

QString decodeUtf8File(const QByteArray& bytes) {
    // Only the one mark we skip is dropped: a second one is a character of the text.
    const QByteArrayView body = QByteArrayView(bytes).sliced(bomLength(bytes));
    QString text = utf8Text(body);
    // What is not UTF-8 comes out as U+FFFD, so only a text that holds one can be wrong.
    if (text.contains(QChar::ReplacementCharacter)) {
        bool failed = false;
        decode(body, failed);
        if (failed)
            throw EEncodingError();
    }
    return text;
}

QByteArray encodeUtf8File(const QString& text) {
    // Encoded straight after the mark, so that a large text is not copied once more.
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QByteArray bytes(3 + encoder.requiredSpace(text.size()), Qt::Uninitialized);
    char* const body = std::copy_n(kBom, 3, bytes.data());
    bytes.truncate(encoder.appendToBuffer(body, text) - bytes.constData());
    // The encoder writes a lone surrogate as U+FFFD; toUtf8, as "?".
    if (encoder.hasError())
        return kBom + text.toUtf8();
    return bytes;
}

} // namespace pomelk
