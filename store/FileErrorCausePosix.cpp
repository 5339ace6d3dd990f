// The causes behind POSIX errno values, and the cause text of this system's file errors.
#include "Errors.h"
#include "FileErrorCauseTable.h"

#include <cerrno>

namespace pomelk {

namespace {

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

} // namespace

FileErrorCause posixErrorCause(int errnoValue) {
    return lookUp(kPosixCauses, errnoValue);
}

QString fileErrorText(long code) {
    const auto systemCode = static_cast<int>(code);
    const QString own = fileErrorCauseText(posixErrorCause(systemCode));
    return own.isEmpty() ? systemErrorText(systemCode) : own;
}

} // namespace pomelk
