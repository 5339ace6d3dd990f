/*
 * Asks Windows for the message of an error code, falling back on the bare number when there is
 * none.
 */
#include "WindowsErrors.h"

#include <windows.h>

namespace pomelk {

QString windowsErrorText(unsigned long code) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0)
        return QStringLiteral("Windows error %1").arg(code);
    // trimmed removes the line break that system messages end with.
    QString result = QString::fromWCharArray(text, static_cast<qsizetype>(length)).trimmed();
    ::LocalFree(text);
    return result;
}

} // namespace pomelk
