/*
 * Turns a system error code into the text to show: the code is sorted into a cause, and the cause
 * picks fixed wording or leaves it to the system's message.
 */
#include "FileErrorCause.h"

namespace pomelk {

namespace {

QString causeText(FileErrorCause cause) {
    switch (cause) {
    case FileErrorCause::DiskFull:
        return QStringLiteral("ディスクに空きがありません");
    case FileErrorCause::InUse:
        return QStringLiteral("別のプログラムがファイルを使用しています");
    case FileErrorCause::AccessDenied:
        return QStringLiteral("ファイルへのアクセスが拒否されました");
    case FileErrorCause::ReadOnlyDisk:
        return QStringLiteral("ディスクは読み取り専用です");
    case FileErrorCause::FolderMissing:
        return QStringLiteral("フォルダーが見つかりません");
    case FileErrorCause::Other:
        break;
    }
    // Empty tells fileErrorText to ask the system, so a cause without wording here still gets a
    // text.
    return {};
}

} // namespace

QString fileErrorText(long code) {
    const QString own = causeText(fileErrorCause(code));
    return own.isEmpty() ? systemFileErrorText(code) : own;
}

} // namespace pomelk
