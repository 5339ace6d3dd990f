// The memo and settings files on a USB stick: exFAT, mounted with the FUSE driver. It has no
// hard links and no Unix permissions, and sets a file's time stamp when it is closed.
#include "ExfatDisk.h"
#include "StoreTestSupportPosix.h"
#include "store/Errors.h"
#include "store/FileAccess.h"
#include "store/FileErrorCause.h"
#include "store/MemoFile.h"

#include <QFile>
#include <gtest/gtest.h>

namespace pomelk {
// GoogleTest finds this by the namespace of its argument, so it must be declared in pomelk;
// without it a failed comparison would print a SetAside as raw bytes.
void PrintTo(const MemoFile::SetAside& kept, std::ostream* os);
} // namespace pomelk

using namespace pomelk;
using namespace pomelk::test;

namespace {

// GoogleTest makes a new fixture object for each test, so each starts on an empty disk and the
// numbers of files kept aside start again at 1.
class Exfat : public testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test's body from running without a disk.
        if (!disk.skipReason().isEmpty())
            GTEST_SKIP() << "no exFAT disk: " << disk.skipReason().toStdString();
    }

    QString memoPath() const { return disk.file(QStringLiteral("pomelk_ユーザーメモ.txt")); }
    // kept("unread", 1) stands for pomelk_ユーザーメモ.unread-1.txt with the kind Unread; any other
    // reason gives the kind Changed.
    MemoFile::SetAside kept(const char* reason, int n) const {
        return {disk.file(QStringLiteral("pomelk_ユーザーメモ.%1-%2.txt")
                              .arg(QLatin1StringView(reason))
                              .arg(n)),
                qstrcmp(reason, "unread") == 0 ? MemoFile::SetAside::Unread
                                               : MemoFile::SetAside::Changed};
    }

    ExfatDisk disk;
};

TEST_F(Exfat, FilesAreReplacedWholeWithTheirPermissions) {
    const QString path = memoPath();
    writeWholeFile(path, "first");
    // The driver decides the permissions, so the mode after the first write is the measure and not
    // a fixed number.
    const mode_t mode = modeOf(path);
    writeWholeFile(path, "second, longer");
    // Shorter than the text before it, so any rest of "second, longer" left in the file would
    // show.
    writeWholeFile(path, "3");
    EXPECT_EQ(readWholeFile(path, kAnyTestFile), QByteArray("3"));
    EXPECT_EQ(modeOf(path), mode);
    // A temporary file left over from the replacing would be listed here.
    EXPECT_EQ(disk.names(), QStringList{QStringLiteral("pomelk_ユーザーメモ.txt")});
}

TEST_F(Exfat, AFileIsKeptAsideByACopy) {
    const QString path = memoPath();
    const QString second = disk.file(QStringLiteral("second.txt"));
    writeBytes(path, "old");
    writeWholeFile(path, "new", [&](const LockedFile& file) {
        // The callback runs while the old bytes are still in place. The second call finds the name
        // taken and must refuse, leaving the first copy as it is.
        EXPECT_TRUE(file.keepAs(second));
        EXPECT_FALSE(file.keepAs(second));
        return true;
    });
    EXPECT_EQ(readBytes(second), QByteArray("old"));
    EXPECT_EQ(readBytes(path), QByteArray("new"));
    EXPECT_EQ(disk.names(), QStringList({QStringLiteral("pomelk_ユーザーメモ.txt"),
                                         QStringLiteral("second.txt")}));
}

// Never a partial file under the name kept.
TEST(ExfatFull, ACopyThatDoesNotFitFailsAndLeavesNothing) {
    const ExfatDisk disk(4 * 1024 * 1024);
    if (!disk.skipReason().isEmpty())
        GTEST_SKIP() << "no exFAT disk: " << disk.skipReason().toStdString();
    const QString path = disk.file(QStringLiteral("memo.txt"));
    const QByteArray old(256 * 1024, 'o');
    // Written before the disk is filled: the memo has its clusters, but a copy would need another
    // 256 KiB, and none are free.
    writeBytes(path, old);
    disk.fillUp();
    // The error names the memo being written, not the copy that did not fit.
    EXPECT_EQ(errorOf([&] {
                  writeWholeFile(path, "new", [&](const LockedFile& file) {
                      return file.keepAs(disk.file(QStringLiteral("kept.txt")));
                  });
              }),
              EWriteError(path, diskFullText()).message());
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(disk.names(), QStringList({QStringLiteral("filler"), QStringLiteral("memo.txt")}));
}

TEST_F(Exfat, AnUnreadMemoIsKeptAsideAndTheTypedTextSaved) {
    // 0x83 cannot begin a character in UTF-8, so load() must throw.
    const QByteArray shiftJis("\x83\x81\x83\x82");
    writeBytes(memoPath(), shiftJis);
    MemoFile memo(memoPath());
    EXPECT_THROW(memo.load(), EEncodingError);
    // The memo remembers the failed load, so its first save moves the unread bytes out of the way
    // before writing.
    EXPECT_EQ(memo.save(QStringLiteral("typed")), kept("unread", 1));
    EXPECT_EQ(readBytes(kept("unread", 1).path), shiftJis);
    EXPECT_EQ(readBytes(memoPath()), kBom + "typed");
    // The file now holds what this object itself wrote, so nothing more is kept: the memo and one
    // file aside make two names.
    EXPECT_EQ(memo.save(QStringLiteral("typed more")), std::nullopt);
    EXPECT_EQ(disk.names().size(), 2);
}

// The driver stamps a file anew when it is closed, and may number it anew: only the bytes
// tell whether another copy saved meanwhile.
TEST_F(Exfat, TwoCopiesKeepAsideOnlyWhatTheOtherSaved) {
    MemoFile first(memoPath());
    MemoFile second(memoPath());
    // Neither load throws although there is no memo yet, so both copies start from an absent file.
    first.load();
    second.load();
    for (const QString& text :
         {QStringLiteral("first"), QStringLiteral("first, more"), QStringLiteral("first, again")})
        EXPECT_EQ(first.save(text), std::nullopt);
    // The second copy knows of no file but finds "first, again", so it keeps that aside before
    // writing its own text.
    EXPECT_EQ(second.save(QStringLiteral("second")), kept("changed", 1));
    EXPECT_EQ(readBytes(kept("changed", 1).path), kBom + "first, again");
    // Now the first copy finds "second" where it left "first, again"; number 1 is taken, so this
    // one becomes changed-2.
    EXPECT_EQ(first.save(QStringLiteral("first, last")), kept("changed", 2));
    EXPECT_EQ(readBytes(kept("changed", 2).path), kBom + "second");
    EXPECT_EQ(readBytes(memoPath()), kBom + "first, last");
    EXPECT_EQ(disk.names().size(), 3);
}

} // namespace
