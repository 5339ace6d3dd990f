// The cause text of this system's file errors, from the Windows table that every system
// builds.
#include "FileErrorCause.h"
#include "WindowsErrors.h"

#include <windows.h>

namespace pomelk {

static_assert(ERROR_DISK_FULL == 112 && ERROR_HANDLE_DISK_FULL == 39 &&
              ERROR_SHARING_VIOLATION == 32 && ERROR_LOCK_VIOLATION == 33 &&
              ERROR_ACCESS_DENIED == 5 && ERROR_WRITE_PROTECT == 19 && ERROR_PATH_NOT_FOUND == 3);

QString fileErrorText(long code) {
    const auto systemCode = static_cast<unsigned long>(code);
    const QString own = fileErrorCauseText(windowsErrorCause(systemCode));
    return own.isEmpty() ? windowsErrorText(systemCode) : own;
}

} // namespace pomelk
