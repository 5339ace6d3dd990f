// What only a POSIX system can bring about: a resource limit and a mount.
#include "MemoFileFixture.h"
#include "StoreTestSupportPosix.h"
#include "store/Errors.h"
#include "store/MemoFile.h"

#include <gtest/gtest.h>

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

} // namespace
