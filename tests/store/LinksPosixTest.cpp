// Links followed as the system follows them: against the real folder they stand in, and in a
// folder that other users may write to, only those that the user or the folder's owner made.
#include "FileAccessFixture.h"
#include "StoreTestSupportPosix.h"
#include "store/Errors.h"
#include "store/FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace pomelk;
using namespace pomelk::test;

namespace {

QByteArray nativeName(const QString& path) {
    return QFile::encodeName(path);
}

void makeLink(const QString& text, const QString& at) {
    ASSERT_EQ(::symlink(nativeName(text).constData(), nativeName(at).constData()), 0);
}

// The user's data folder reached through a link to another disk, and the memo in it a link
// whose ".." climbs out of the folder it really stands in, not out of the linked name.
TEST_F(FileAccess, ALinksDotDotClimbsOutOfTheRealFolder) {
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("disk/share/pomelk")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("disk/notes")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("home/.local/notes")));
    makeLink(QStringLiteral("../../disk/share"), dir.file(QStringLiteral("home/.local/share")));
    const QString memo = dir.file(QStringLiteral("home/.local/share/pomelk/memo.txt"));
    makeLink(QStringLiteral("../../notes/memo.txt"), memo);
    const QString real = dir.file(QStringLiteral("disk/notes/memo.txt"));
    writeBytes(real, old);
    // What the system reads there is what is written.
    EXPECT_EQ(readWholeFile(memo, kAnyTestFile), old);
    writeWholeFile(memo, "new");
    EXPECT_EQ(readBytes(real), QByteArray("new"));
    EXPECT_EQ(readWholeFile(memo, kAnyTestFile), QByteArray("new"));
    EXPECT_TRUE(QFileInfo(memo).isSymLink());
    EXPECT_TRUE(QDir(dir.file(QStringLiteral("home/.local/notes"))).isEmpty());
}

// A link in a folder that every user may write to (sticky, as /tmp, or a shared games
// folder), naming a file of the user's: followed only when the user or the folder's owner
// made it, as the kernel's protected_symlinks has it. Otherwise nothing is written.
struct PlantedCase {
    const char* name;
    mode_t folderMode;
    uid_t folderOwner;
    uid_t linkOwner;
    bool followed;
};

void PrintTo(const PlantedCase& c, std::ostream* os) {
    *os << c.name;
}

class PlantedLink : public FileAccess, public testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedLink, IsFollowedOnlyForTheUserOrTheFoldersOwner) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a link to another user";
    const PlantedCase& c = GetParam();
    const QString shared = dir.file(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_EQ(::chown(nativeName(shared).constData(), c.folderOwner, kNoGroup), 0);
    ASSERT_EQ(::chmod(nativeName(shared).constData(), c.folderMode), 0);
    const QString precious = dir.file(QStringLiteral("precious.txt"));
    writeBytes(precious, old);
    const QString memo = shared + QStringLiteral("/memo.txt");
    makeLink(precious, memo);
    ASSERT_EQ(::lchown(nativeName(memo).constData(), c.linkOwner, kNoGroup), 0);

    const QString error = errorOf([&] { writeWholeFile(memo, "new"); });
    if (c.followed) {
        EXPECT_EQ(error, QStringLiteral("no error"));
        EXPECT_EQ(readBytes(precious), QByteArray("new"));
    } else {
        EXPECT_EQ(error, EFCreateError(memo, accessDeniedText()).message());
        EXPECT_EQ(readBytes(precious), old);
    }
    EXPECT_TRUE(QFileInfo(memo).isSymLink());
    EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("memo.txt")});
}

INSTANTIATE_TEST_SUITE_P(
    FileAccess, PlantedLink,
    testing::Values(PlantedCase{"ByAnotherUserInAStickyFolder", 01777, 0, kNobody, false},
                    PlantedCase{"ByAnotherUserInAGroupsFolder", 0775, 0, kNobody, false},
                    PlantedCase{"ByTheUser", 01777, 0, 0, true},
                    PlantedCase{"ByTheFoldersOwner", 01777, kNobody, kNobody, true},
                    PlantedCase{"InAFolderNoOtherUserWrites", 0755, 0, kNobody, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
