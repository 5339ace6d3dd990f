#include "Utf8Text.h"

#include "Errors.h"

#include <QStringDecoder>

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
    return QByteArray(kBom) + text.toUtf8();
}

} // namespace pomelk
