// The Windows counterparts of what only a POSIX system has: the read-only attribute for the
// write permission, kept attributes for kept permissions, hard links without modes.
#include "FileAccessFixture.h"
#include "StoreTestSupport.h"
#include "store/Errors.h"
#include "store/FileAccess.h"

#include <QDir>
#include <gtest/gtest.h>
#include <vector>
#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>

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
    EXPECT_FALSE(fileStamp(path));
    writeBytes(path, old);
    EXPECT_TRUE(fileStamp(path));
    const QString folder = dir.file(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_FALSE(fileStamp(folder));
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
        return true;
    });
    EXPECT_EQ(readBytes(second), old);
    // A hard link: the file that was replaced, under its second name.
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ(fileStamp(second)->inode, before->inode);
    EXPECT_EQ(readBytes(path), QByteArray("new"));
    EXPECT_EQ(dir.names().size(), 2);
}

// The only entry of a private file's ACL lets in the user who made it; nothing is handed
// down from the folder.
TEST_F(FileAccess, APrivateFileIsTheUsersAlone) {
    const auto name = [&](int n) { return dir.file(QStringLiteral("r-%1.txt").arg(n)); };
    const QString written = writeNewPrivateFile(name, 3, "secret");
    EXPECT_EQ(written, name(1));
    EXPECT_EQ(readBytes(written), QByteArray("secret"));

    HANDLE token = nullptr;
    ASSERT_TRUE(::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token));
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<char> user(size);
    ASSERT_TRUE(::GetTokenInformation(token, TokenUser, user.data(), size, &size));
    ::CloseHandle(token);
    const PSID userSid = reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;

    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_EQ(::GetNamedSecurityInfoW(QDir::toNativeSeparators(written).toStdWString().c_str(),
                                      SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                      &dacl, nullptr, &descriptor),
              static_cast<DWORD>(ERROR_SUCCESS));
    ASSERT_NE(dacl, nullptr);
    // Wine reports entries of its own beside ours; none of them lets in other users.
    bool userAllowed = false;
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void* ace = nullptr;
        ASSERT_TRUE(::GetAce(dacl, i, &ace));
        const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
        if (allowed->Header.AceType != ACCESS_ALLOWED_ACE_TYPE)
            continue;
        const PSID sid = const_cast<DWORD*>(&allowed->SidStart);
        userAllowed = userAllowed || ::EqualSid(sid, userSid);
        for (const WELL_KNOWN_SID_TYPE others :
             {WinWorldSid, WinBuiltinUsersSid, WinAuthenticatedUserSid})
            EXPECT_FALSE(::IsWellKnownSid(sid, others)) << "entry " << i;
    }
    EXPECT_TRUE(userAllowed);
    ::LocalFree(descriptor);
}

} // namespace
