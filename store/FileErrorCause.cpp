#include "FileErrorCauseTable.h"

namespace pomelk {

namespace {

// Windows' numbers, written out so that this table builds on every system.
constexpr CauseOf<unsigned long> kWindowsCauses[] = {
    {112, FileErrorCause::DiskFull},    // ERROR_DISK_FULL
    {39, FileErrorCause::DiskFull},     // ERROR_HANDLE_DISK_FULL
    {32, FileErrorCause::InUse},        // ERROR_SHARING_VIOLATION
    {33, FileErrorCause::InUse},        // ERROR_LOCK_VIOLATION
    {5, FileErrorCause::AccessDenied},  // ERROR_ACCESS_DENIED
    {19, FileErrorCause::ReadOnlyDisk}, // ERROR_WRITE_PROTECT
    {3, FileErrorCause::FolderMissing}, // ERROR_PATH_NOT_FOUND
};

} // namespace

FileErrorCause windowsErrorCause(unsigned long code) {
    return lookUp(kWindowsCauses, code);
}

QString fileErrorCauseText(FileErrorCause cause) {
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
    return {};
}

QString fileInUseText() {
    return fileErrorCauseText(FileErrorCause::InUse);
}

} // namespace pomelk
