/*
 * Builds the media error's message, using a fixed text when the cause is null or empty.
 */
#include "MediaError.h"

namespace pomelk {

namespace {

QString causeText(const char* cause) {
    const QString text = QString::fromUtf8(cause);
    return text.isEmpty() ? QStringLiteral("原因不明のエラー") : text;
}

} // namespace

EMediaError::EMediaError(const char* cause) : Exception(causeText(cause)) {}

} // namespace pomelk
