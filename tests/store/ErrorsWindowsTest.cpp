/*
 * Runs a table of Windows error codes through the sorting into causes and then through the wording
 * the user reads.
 */
#include "store/FileErrorCause.h"
#include "store/WindowsErrors.h"

#include <gtest/gtest.h>
#include <windows.h>

using namespace pomelk;

namespace {

// Windows' codes, as the file calls give them, and what the boxes say of them.
TEST(ErrorsWindows, EachCodeGivesItsCausesWordsOrTheSystemsText) {
    // Windows tells a missing folder from a missing file, so only ERROR_PATH_NOT_FOUND counts as
    // FolderMissing; ERROR_FILE_NOT_FOUND keeps the system's text.
    const struct {
        unsigned long code;
        FileErrorCause cause;
    } cases[] = {
        {ERROR_DISK_FULL, FileErrorCause::DiskFull},
        {ERROR_HANDLE_DISK_FULL, FileErrorCause::DiskFull},
        {ERROR_SHARING_VIOLATION, FileErrorCause::InUse},
        {ERROR_LOCK_VIOLATION, FileErrorCause::InUse},
        {ERROR_ACCESS_DENIED, FileErrorCause::AccessDenied},
        {ERROR_WRITE_PROTECT, FileErrorCause::ReadOnlyDisk},
        {ERROR_PATH_NOT_FOUND, FileErrorCause::FolderMissing},
        {ERROR_FILE_NOT_FOUND, FileErrorCause::Other},
        {ERROR_FILE_EXISTS, FileErrorCause::Other},
        {ERROR_INVALID_NAME, FileErrorCause::Other},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(windowsErrorCause(c.code), c.cause) << c.code;
        const QString expected = c.cause == FileErrorCause::Other ? windowsErrorText(c.code)
                                                                  : fileErrorCauseText(c.cause);
        // Windows' codes are unsigned, while fileErrorText is given a signed long; the codes
        // listed here are small enough to keep their value in the cast.
        EXPECT_EQ(fileErrorText(static_cast<long>(c.code)), expected) << c.code;
        EXPECT_FALSE(fileErrorText(static_cast<long>(c.code)).isEmpty()) << c.code;
    }
}

} // namespace
