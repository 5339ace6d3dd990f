/*
 * Runs a table of errno values through the sorting into causes and then through the wording, so
 * that a code moved to another cause shows up in both.
 */
#include "store/Errors.h"
#include "store/FileErrorCause.h"

#include <cerrno>
#include <gtest/gtest.h>

using namespace pomelk;

namespace {

// errno values, as the file calls give them, and what the boxes say of them.
TEST(ErrorsPosix, EachCodeGivesItsCausesWordsOrTheSystemsText) {
    // EWOULDBLOCK and EAGAIN are the same number on Linux but may differ elsewhere, so both have a
    // row.
    const struct {
        int code;
        FileErrorCause cause;
    } cases[] = {
        {ENOSPC, FileErrorCause::DiskFull},      {EDQUOT, FileErrorCause::DiskFull},
        {EWOULDBLOCK, FileErrorCause::InUse},    {EAGAIN, FileErrorCause::InUse},
        {ETXTBSY, FileErrorCause::InUse},        {EACCES, FileErrorCause::AccessDenied},
        {EPERM, FileErrorCause::AccessDenied},   {EROFS, FileErrorCause::ReadOnlyDisk},
        {ENOENT, FileErrorCause::FolderMissing}, {ENOTDIR, FileErrorCause::FolderMissing},
        {EEXIST, FileErrorCause::Other},         {EISDIR, FileErrorCause::Other},
        {EFBIG, FileErrorCause::Other},          {EIO, FileErrorCause::Other},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(posixErrorCause(c.code), c.cause) << c.code;
        // Only codes without a cause of their own fall back on the system's text: EIO does, while
        // ENOSPC gets the words for a full disk.
        const QString expected = c.cause == FileErrorCause::Other ? systemErrorText(c.code)
                                                                  : fileErrorCauseText(c.cause);
        EXPECT_EQ(fileErrorText(c.code), expected) << c.code;
        // Two empty texts would pass the comparison above.
        EXPECT_FALSE(fileErrorText(c.code).isEmpty()) << c.code;
    }
}

} // namespace
