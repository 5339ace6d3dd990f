#pragma once

#include <QByteArray>
#include <QString>

namespace pomelk {

// The text of a UTF-8 file's bytes: a leading byte-order mark is skipped, and any byte
// sequence that is not valid UTF-8 throws EEncodingError. There is no other code page.
QString decodeUtf8File(const QByteArray& bytes);

// The bytes of a UTF-8 file: the byte-order mark, then the text.
QByteArray encodeUtf8File(const QString& text);

} // namespace pomelk
