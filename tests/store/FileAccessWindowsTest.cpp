// The Windows counterparts of what only a POSIX system has: the read-only attribute for the
// write permission, kept attributes for kept permissions, hard links without modes.
#include "FileAccessFixture.h"
#include "StoreTestSupport.h"
#include "store/Errors.h"
#include "store/FileAccess.h"

#include <QDir>
#include <gtest/gtest.h>
#include <windows.h>

using namespace pomelk;
using namespace pomelk::test;

namespace {

DWORD attributesOf(const QString& path) {
    return ::GetFileAttributesW(QDir::toNativeSeparators(path).toStdWString().c_str());
}

void setAttributes(const QString& path, DWORD attributes) {
    ASSERT_TRUE(
        ::SetFileAttributesW(QDir::toNativeSeparators(path).toStdWString().c_str(), attributes));
}

TEST_F(FileAccess, ExistenceCountsRegularFilesOnly) {
    EXPECT_FALSE(fileExists(path));
    writeBytes(path, old);
    EXPECT_TRUE(fileExists(path));
    const QString folder = dir.file(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_FALSE(fileExists(folder));
}

TEST_F(FileAccess, AReadOnlyFileIsNotReplaced) {
    writeBytes(path, old);
    makeReadOnly(path);
    EXPECT_EQ(errorOf([&] { writeWholeFile(path, "new"); }),
              EFCreateError(path, accessDeniedText()).message());
    EXPECT_EQ(readBytes(path), old);
    EXPECT_NE(attributesOf(path) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(dir.names().size(), 1);
    // Access is denied for good: nothing is waited for.
    EXPECT_EQ(pauses, 0);
    // Cleared again, so that the folder can be removed.
    setAttributes(path, FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FileAccess, TheReplacedFileKeepsItsAttributes) {
    writeBytes(path, old);
    setAttributes(path, FILE_ATTRIBUTE_HIDDEN);
    writeWholeFile(path, "new");
    EXPECT_NE(attributesOf(path) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(readBytes(path), QByteArray("new"));
}

TEST_F(FileAccess, KeepAsGivesASecondNameOnlyWhenItIsFree) {
    writeBytes(path, old);
    const auto before = fileStamp(path);
    const QString second = dir.file(QStringLiteral("second"));
    const QString lost = dir.file(QStringLiteral("missing/third"));
    writeWholeFile(path, "new", [&](const LockedFile& file) {
        EXPECT_TRUE(file.keepAs(second));
        EXPECT_FALSE(file.keepAs(second));
        EXPECT_EQ(errorOf([&] { file.keepAs(lost); }),
                  EFCreateError(path, missingFolderText()).message());
    });
    EXPECT_EQ(readBytes(second), old);
    // A hard link: the file that was replaced, under its second name.
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ(fileStamp(second)->inode, before->inode);
    EXPECT_EQ(readBytes(path), QByteArray("new"));
    EXPECT_EQ(dir.names().size(), 2);
}

} // namespace
