// What only a POSIX system can bring about: a resource limit, a mount, permissions and
// symbolic links.
#include "MemoFileFixture.h"
#include "StoreTestSupportPosix.h"
#include "store/Errors.h"
#include "store/MemoFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace pomelk;
using namespace pomelk::test;

namespace {

TEST_F(Memo, AKeptFileStaysWhenTheSaveFails) {
    writeBytes(path(), "unseen");
    MemoFile memo(path());
    const QString big(64 * 1024, u'n');
    {
        const FileSizeLimit limit(4096);
        EXPECT_THROW(memo.save(big), EWriteError);
        EXPECT_EQ(readBytes(path()), QByteArray("unseen"));
        EXPECT_EQ(readBytes(aside(1).path), QByteArray("unseen"));
        // The next attempt keeps no second copy and names the first once it succeeds.
        EXPECT_THROW(memo.save(big), EWriteError);
    }
    EXPECT_EQ(dir.names().size(), 2);
    EXPECT_EQ(memo.save(QStringLiteral("x")), aside(1));
    EXPECT_EQ(readBytes(path()), kBom + "x");
    EXPECT_EQ(dir.names().size(), 2);
}

TEST(MemoDisk, AFullDiskFailsTheSaveAndLeavesTheFile) {
    const TinyDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    const QString path = disk.file(QStringLiteral("memo.txt"));
    writeBytes(path, "old");
    MemoFile memo(path);
    memo.load();
    EXPECT_THROW(memo.save(QString(100'000, u'あ')), EWriteError);
    EXPECT_EQ(readBytes(path), QByteArray("old"));
    EXPECT_EQ(disk.names(), QStringList{QStringLiteral("memo.txt")});
}

// A memo kept in a synchronised folder through a link: saved into that folder while it is
// there, and a failed save, at once, while it is not (the sync folder is not mounted).
TEST_F(Memo, AMemoThatIsALinkIsSavedThroughIt) {
    const QString sync = dir.file(QStringLiteral("sync"));
    ASSERT_TRUE(QFile::link(sync + QStringLiteral("/memo.txt"), path()));
    MemoFile memo(path());
    EXPECT_EQ(memo.load(), MemoFile::defaultText());
    EXPECT_THROW(memo.save(QStringLiteral("typed")), EFCreateError);
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    ASSERT_TRUE(QDir().mkdir(sync));
    EXPECT_EQ(memo.save(QStringLiteral("typed")), std::nullopt);
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_EQ(readBytes(sync + QStringLiteral("/memo.txt")), kBom + "typed");
    EXPECT_EQ(MemoFile(path()).load(), QStringLiteral("typed"));
}

// A recovery file in the shared temporary folder: the user's alone, and never written
// through a link that another user planted at the name it would take.
TEST_F(Memo, ARecoveryFileIsPrivateAndFollowsNoLink) {
    const MemoFile memo(path());
    const auto when = DateTime::fromDateTime(std::chrono::year_month_day{std::chrono::year{2026},
                                                                         std::chrono::December,
                                                                         std::chrono::day{7}},
                                             {9, 5, 3, 0});
    const QString tmp = dir.file(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkdir(tmp));
    const QString stem = tmp + QStringLiteral("/pomelk_ユーザーメモ.recovered-20261207-090503");
    const QString planted = dir.file(QStringLiteral("elsewhere/planted.txt"));
    ASSERT_TRUE(QFile::link(planted, stem + QStringLiteral(".txt")));
    const mode_t mask = ::umask(022);
    const QString written = memo.saveRecovery(QStringLiteral("text"), {tmp}, when);
    ::umask(mask);
    EXPECT_EQ(written, stem + QStringLiteral("-2.txt"));
    EXPECT_EQ(readBytes(written), kBom + "text");
    EXPECT_EQ(modeOf(written), 0600u);
    EXPECT_FALSE(QFileInfo::exists(planted));
    EXPECT_TRUE(QFileInfo(stem + QStringLiteral(".txt")).isSymLink());
}

} // namespace
