#pragma once

#include <QString>

namespace pomelk {

// Why a file could not be read or written, as far as the user is told in the program's own
// words; Other leaves the telling to the system.
enum class FileErrorCause {
    Other,
    DiskFull,
    InUse, // another program holds the file
    AccessDenied,
    ReadOnlyDisk,
    FolderMissing,
};

// The cause behind a POSIX errno value; not on Windows, whose file calls report their own
// codes.
FileErrorCause posixErrorCause(int errnoValue);
// The cause behind a Windows error code (GetLastError()). Known on every system, so that
// both tables can be checked anywhere.
FileErrorCause windowsErrorCause(unsigned long code);

// The program's own words for a cause; empty for Other.
QString fileErrorCauseText(FileErrorCause cause);

// What the error boxes give as the cause of this system's error code (errno, or Windows'):
// the program's own words for the common causes, the system's text for any other.
QString fileErrorText(long code);
// The same for a file that another program holds, whatever code the system gave for it.
QString fileInUseText();

} // namespace pomelk
