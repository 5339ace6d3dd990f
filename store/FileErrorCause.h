#pragma once

#include <QString>

namespace pomelk {

// What the error boxes give as the cause of this system's error code (errno, or Windows'
// GetLastError()): the program's own words for the common causes, the system's text for any
// other.
QString fileErrorText(long code);

// The causes that the program tells in its own words; Other leaves the telling to the system.
enum class FileErrorCause {
    Other,
    DiskFull,
    InUse, // another program holds the file
    AccessDenied,
    ReadOnlyDisk,
    FolderMissing,
};

// This system's table of its codes (FileErrorCausePosix.cpp, FileErrorCauseWindows.cpp),
// and its own text for a code.
FileErrorCause fileErrorCause(long code);
QString systemFileErrorText(long code);

} // namespace pomelk
