// The causes behind errno values.
#include "Errors.h"
#include "FileErrorCause.h"

#include <cerrno>

namespace pomelk {

// A lock that another program holds gives EWOULDBLOCK (EAGAIN), a program being run ETXTBSY.
// The program looks for each file it reads before it opens it, so a name found missing is a
// folder missing on the way to it.
FileErrorCause fileErrorCause(long code) {
    switch (code) {
    case ENOSPC:
    case EDQUOT:
        return FileErrorCause::DiskFull;
    case EAGAIN:
    case ETXTBSY:
        return FileErrorCause::InUse;
    case EACCES:
    case EPERM:
        return FileErrorCause::AccessDenied;
    case EROFS:
        return FileErrorCause::ReadOnlyDisk;
    case ENOENT:
    case ENOTDIR:
        return FileErrorCause::FolderMissing;
    default:
        return FileErrorCause::Other;
    }
}

QString systemFileErrorText(long code) {
    return systemErrorText(static_cast<int>(code));
}

} // namespace pomelk
