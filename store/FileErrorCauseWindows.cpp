// The causes behind Windows' error codes, and Windows' own text for the others.
#include "FileErrorCause.h"

#include <windows.h>

namespace pomelk {

FileErrorCause fileErrorCause(long code) {
    // Windows' codes are unsigned; the cast brings back one above 0x7FFFFFFF, which is negative in
    // a long.
    switch (static_cast<DWORD>(code)) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return FileErrorCause::DiskFull;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return FileErrorCause::InUse;
    case ERROR_ACCESS_DENIED:
        return FileErrorCause::AccessDenied;
    case ERROR_WRITE_PROTECT:
        return FileErrorCause::ReadOnlyDisk;
    case ERROR_PATH_NOT_FOUND:
        return FileErrorCause::FolderMissing;
    default:
        return FileErrorCause::Other;
    }
}

// In the user's language.
QString systemFileErrorText(long code) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the call allocates the text and stores its address in `text`, hence the
    // cast of a pointer's address. IGNORE_INSERTS leaves marks such as %1 as they are, as no
    // arguments are passed.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // No message was found, so no buffer was allocated and there is nothing to free.
    if (length == 0)
        return QStringLiteral("Windows error %1").arg(code);
    // Copies the text before the buffer is freed, and drops the line break that system messages
    // end with.
    QString result = QString::fromWCharArray(text, static_cast<qsizetype>(length)).trimmed();
    ::LocalFree(text);
    return result;
}

} // namespace pomelk
