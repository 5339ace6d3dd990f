#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace pomelk {

// Where the text of a UTF-8 file begins in its bytes: after a leading byte-order mark, the
// only one skipped. Throws EEncodingError when the rest is not valid UTF-8.
qsizetype utf8TextStart(QByteArrayView bytes);

// The text of UTF-8 bytes just as they are: a byte-order mark at their start stays a
// character, where QString::fromUtf8 would drop it.
QString utf8Text(QByteArrayView utf8);

// The text of a UTF-8 file's bytes: a leading byte-order mark is skipped, and any byte
// sequence that is not valid UTF-8 throws EEncodingError. There is no other code page.
QString decodeUtf8File(const QByteArray& bytes);

// The bytes of a UTF-8 file: the byte-order mark, then the text.
QByteArray encodeUtf8File(const QString& text);

} // namespace pomelk
