#include "FileErrorCause.h"

#include "Errors.h"

#include <algorithm>
#include <cerrno>
#include <iterator>

#ifdef _WIN32
#include "WindowsErrors.h"

#include <windows.h>
#endif

namespace pomelk {

namespace {

template <typename Code> struct CauseOf {
    Code code;
    FileErrorCause cause;
};

template <typename Code, std::size_t n>
FileErrorCause lookUp(const CauseOf<Code> (&table)[n], Code code) {
    const auto row = std::find_if(std::begin(table), std::end(table),
                                  [code](const CauseOf<Code>& r) { return r.code == code; });
    return row == std::end(table) ? FileErrorCause::Other : row->cause;
}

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

#ifdef _WIN32
static_assert(ERROR_DISK_FULL == 112 && ERROR_HANDLE_DISK_FULL == 39 &&
              ERROR_SHARING_VIOLATION == 32 && ERROR_LOCK_VIOLATION == 33 &&
              ERROR_ACCESS_DENIED == 5 && ERROR_WRITE_PROTECT == 19 && ERROR_PATH_NOT_FOUND == 3);
#else
// A lock that another program holds gives EWOULDBLOCK (EAGAIN), a program being run ETXTBSY.
// The program looks for each file it reads before it opens it, so a name found missing is a
// folder missing on the way to it.
constexpr CauseOf<int> kPosixCauses[] = {
    {ENOSPC, FileErrorCause::DiskFull},      {EDQUOT, FileErrorCause::DiskFull},
    {EWOULDBLOCK, FileErrorCause::InUse},    {EAGAIN, FileErrorCause::InUse},
    {ETXTBSY, FileErrorCause::InUse},        {EACCES, FileErrorCause::AccessDenied},
    {EPERM, FileErrorCause::AccessDenied},   {EROFS, FileErrorCause::ReadOnlyDisk},
    {ENOENT, FileErrorCause::FolderMissing}, {ENOTDIR, FileErrorCause::FolderMissing},
};
#endif

} // namespace

#ifndef _WIN32
FileErrorCause posixErrorCause(int errnoValue) {
    return lookUp(kPosixCauses, errnoValue);
}
#endif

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

QString fileErrorText(long code) {
#ifdef _WIN32
    const auto systemCode = static_cast<unsigned long>(code);
    const QString own = fileErrorCauseText(windowsErrorCause(systemCode));
    return own.isEmpty() ? windowsErrorText(systemCode) : own;
#else
    const auto systemCode = static_cast<int>(code);
    const QString own = fileErrorCauseText(posixErrorCause(systemCode));
    return own.isEmpty() ? systemErrorText(systemCode) : own;
#endif
}

QString fileInUseText() {
    return fileErrorCauseText(FileErrorCause::InUse);
}

} // namespace pomelk
