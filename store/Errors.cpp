/*
 * Builds the Japanese message texts of the file errors from a path and a cause, which
 * systemErrorText can supply from an errno value.
 */
#include "Errors.h"

#include <cstring>
#include <utility>

namespace pomelk {

// Both values go in with one arg call, so a "%2" within the path is not replaced.
EFOpenError::EFOpenError(const QString& path, const QString& cause)
    : Exception(QStringLiteral("ファイル %1 は開けません。 %2 ").arg(path, cause)) {}

EFileTooLarge::EFileTooLarge(const QString& path)
    : EFOpenError(path, QStringLiteral("ファイルが大きすぎます")) {}

EEncodingError::EEncodingError()
    : Exception(QStringLiteral(
          "Unicode 文字のマッピングがターゲットのマルチバイト コード ページに存在しません")) {}

EFCreateError::EFCreateError(const QString& path, const QString& cause)
    : Exception(QStringLiteral("ファイル \"%1\" を作成できません。%2").arg(path, cause)) {}

EWriteError::EWriteError(const QString& path, const QString& cause)
    : Exception(QStringLiteral("ストリームへの書き込みエラー。ファイル \"%1\" に書き込めません。%2")
                    .arg(path, cause)) {}

EInvalidOperation::EInvalidOperation(QString message) : Exception(std::move(message)) {}

QString systemErrorText(int errnoValue) {
    // Copied at once, as a later strerror call may overwrite its buffer.
    return QString::fromLocal8Bit(std::strerror(errnoValue));
}

} // namespace pomelk
