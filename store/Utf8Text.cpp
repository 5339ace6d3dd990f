#include "Utf8Text.h"

#include "Errors.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace pomelk {
namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

} // namespace

QString decodeUtf8File(const QByteArray& bytes) {
    const QByteArrayView body =
        bytes.startsWith(kBom) ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    // Only the one mark we skipped is dropped: a second one is a character of the text.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder(body);
    if (decoder.hasError())
        throw EEncodingError();
    return text;
}

QByteArray encodeUtf8File(const QString& text) {
    // A lone surrogate becomes "?", as toUtf8 has it; the encoder would write U+FFFD.
    if (!text.isValidUtf16())
        return QByteArray(kBom) + text.toUtf8();
    // Encoded straight after the mark, so that a large text is not copied once more.
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QByteArray bytes(3 + encoder.requiredSpace(text.size()), Qt::Uninitialized);
    char* const body = std::copy_n(kBom, 3, bytes.data());
    bytes.truncate(encoder.appendToBuffer(body, text) - bytes.constData());
    return bytes;
}

} // namespace pomelk
