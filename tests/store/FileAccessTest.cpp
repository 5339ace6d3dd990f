#include "store/FileAccess.h"

#include "FileAccessFixture.h"
#include "StoreTestSupport.h"
#include "store/Errors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>

using namespace pomelk;
using namespace pomelk::test;

namespace {

QString createError(const QString& path, const QString& cause) {
    return EFCreateError(path, cause).message();
}

QString openError(const QString& path, const QString& cause) {
    return EFOpenError(path, cause).message();
}

TEST_F(FileAccess, ReadsAndWritesWholeFiles) {
    writeWholeFile(path, "first");
    EXPECT_EQ(readWholeFile(path, kAnyTestFile), QByteArray("first"));
    writeWholeFile(path, "second, longer");
    writeWholeFile(path, "3");
    EXPECT_EQ(readWholeFile(path, kAnyTestFile), QByteArray("3"));
    EXPECT_EQ(dir.names(), QStringList{QStringLiteral("pomelk_ユーザーメモ.txt")});
}

// A second name of the file, a hard link in a backup or synchronising folder, shows the new
// text too: the file is rewritten in place, and the private copy written first is gone.
TEST_F(FileAccess, EveryNameOfTheFileShowsTheNewText) {
    writeBytes(path, old);
    const QString second = dir.file(QStringLiteral("backup of the memo.txt"));
    makeHardLink(path, second);
    const auto before = fileStamp(path);
    const FileStamp written = *writeWholeFile(path, "new, and longer than the old text");
    writeWholeFile(second, "3");
    EXPECT_EQ(readBytes(path), QByteArray("3"));
    EXPECT_EQ(readBytes(second), QByteArray("3"));
    EXPECT_EQ(written.inode, before->inode);
    EXPECT_EQ(fileStamp(path)->inode, before->inode);
    EXPECT_EQ(dir.names().size(), 2);
}

TEST_F(FileAccess, AFolderInThePlaceOfTheFileIsNotReplaced) {
    ASSERT_TRUE(QDir().mkdir(path));
    EXPECT_EQ(errorOf([&] { writeWholeFile(path, "new"); }),
              createError(path, folderInPlaceText()));
    EXPECT_TRUE(QFileInfo(path).isDir());
    // Nothing that will pass is waited for.
    EXPECT_EQ(pauses, 0);
}

TEST_F(FileAccess, AMissingFolderFailsTheCreate) {
    const QString lost = dir.file(QStringLiteral("missing/file.txt"));
    EXPECT_EQ(errorOf([&] { writeWholeFile(lost, "new"); }),
              createError(lost, missingFolderText()));
}

TEST_F(FileAccess, AnotherCopyReadingKeepsWritersOutButNotReaders) {
    writeBytes(path, old);
    const LockHolder reader(path, LockHolder::Reading);
    EXPECT_EQ(errorOf([&] { writeWholeFile(path, "new"); }), createError(path, lockedText()));
    EXPECT_EQ(readWholeFile(path, kAnyTestFile), old);
    EXPECT_EQ(dir.names().size(), 1);
}

TEST_F(FileAccess, AnotherCopyWritingKeepsReadersAndWritersOut) {
    writeBytes(path, old);
    {
        const LockHolder writer(path, LockHolder::Writing);
        EXPECT_EQ(errorOf([&] { readWholeFile(path, kAnyTestFile); }),
                  openError(path, lockedText()));
        EXPECT_EQ(errorOf([&] { writeWholeFile(path, "new"); }), createError(path, lockedText()));
    }
    // Looked at once the writer is done: on Windows its lock keeps out every program.
    EXPECT_EQ(readBytes(path), old);
}

// A virus scanner, the search indexer or another copy in the middle of its save, holding the
// file for a moment: the read or the write tries again after each pause, and goes through
// once the file is let go.
struct HeldCase {
    const char* name;
    LockHolder::Use holder;
    bool write;
};

void PrintTo(const HeldCase& c, std::ostream* os) {
    *os << c.name;
}

class HeldForAMoment : public FileAccess, public testing::WithParamInterface<HeldCase> {};

TEST_P(HeldForAMoment, GoesThroughOnceTheFileIsLetGo) {
    writeBytes(path, old);
    std::optional<LockHolder> holder;
    holder.emplace(path, GetParam().holder);
    atPause = [&](int pause) {
        if (pause == 3)
            holder.reset();
    };
    if (GetParam().write) {
        writeWholeFile(path, "new");
        EXPECT_EQ(readBytes(path), QByteArray("new"));
    } else {
        EXPECT_EQ(readWholeFile(path, kAnyTestFile), old);
    }
    EXPECT_EQ(pauses, 3);
    EXPECT_EQ(dir.names().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(FileAccess, HeldForAMoment,
                         testing::Values(HeldCase{"WriteWhileRead", LockHolder::Reading, true},
                                         HeldCase{"WriteWhileWritten", LockHolder::Writing, true},
                                         HeldCase{"ReadWhileWritten", LockHolder::Writing, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileAccess, AFileHeldThroughEveryPauseFailsAndStays) {
    writeBytes(path, old);
    const LockHolder writer(path, LockHolder::Writing);
    EXPECT_EQ(errorOf([&] { writeWholeFile(path, "new"); }), createError(path, lockedText()));
    EXPECT_EQ(pauses, kHeldFilePauses);
    EXPECT_EQ(errorOf([&] { readWholeFile(path, kAnyTestFile); }), openError(path, lockedText()));
    EXPECT_EQ(pauses, 2 * kHeldFilePauses);
    EXPECT_EQ(dir.names().size(), 1);
}

// A caller that can afford no wait (a background save on the GUI thread) tries once.
TEST_F(FileAccess, AHeldFileFailsAtOnceForACallerThatCannotWait) {
    writeBytes(path, old);
    {
        const LockHolder writer(path, LockHolder::Writing);
        EXPECT_EQ(errorOf([&] { writeWholeFile(path, "new", {}, HeldFileWait::None); }),
                  createError(path, lockedText()));
        EXPECT_EQ(errorOf([&] { readWholeFile(path, kAnyTestFile, nullptr, HeldFileWait::None); }),
                  openError(path, lockedText()));
    }
    EXPECT_EQ(pauses, 0);
    // Looked at once the writer is done: on Windows its lock keeps out every program.
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(dir.names().size(), 1);
}

// In nanoseconds since 1970 on every system: Windows counts in 100 ns from 1601, which in
// nanoseconds is beyond 64 bits for any time since 1893.
TEST_F(FileAccess, TheStampHoldsTheModificationTime) {
    writeBytes(path, old);
    const QDateTime when(QDate(2026, 12, 17), QTime(22, 30, 45, 123), Qt::UTC);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    }
    const auto stamp = fileStamp(path);
    ASSERT_TRUE(stamp.has_value());
    EXPECT_EQ(stamp->modifiedNs, when.toMSecsSinceEpoch() * 1'000'000);
    FileStamp read;
    readWholeFile(path, kAnyTestFile, &read);
    EXPECT_EQ(read, *stamp);
}

TEST_F(FileAccess, TheLockEndsWithTheOtherCopysAccess) {
    writeBytes(path, old);
    { const LockHolder writer(path, LockHolder::Writing); }
    writeWholeFile(path, "new");
    EXPECT_EQ(readWholeFile(path, kAnyTestFile), QByteArray("new"));
}

// Another copy of the program that tries to read or write the file while the check before a
// replace runs: in the hook, after the check, which is where its save would otherwise land
// unseen.
TEST_F(FileAccess, NoOtherCopyGetsInBetweenTheCheckAndTheReplace) {
    writeBytes(path, old);
    const auto before = fileStamp(path);
    int calls = 0;
    writeWholeFile(path, "new", [&](const LockedFile& file) {
        ++calls;
        EXPECT_EQ(file.stamp(), before);
        EXPECT_EQ(file.read(), old);
        EXPECT_EQ(errorOf([&] { writeWholeFile(path, "theirs"); }),
                  createError(path, lockedText()));
        EXPECT_EQ(errorOf([&] { readWholeFile(path, kAnyTestFile); }),
                  openError(path, lockedText()));
        return true;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(readBytes(path), QByteArray("new"));
    EXPECT_EQ(dir.names().size(), 1);
}

TEST_F(FileAccess, NothingIsCheckedWhenThereIsNoFileYet) {
    writeWholeFile(path, "new", [](const LockedFile&) {
        ADD_FAILURE() << "no file to check";
        return true;
    });
    EXPECT_EQ(readBytes(path), QByteArray("new"));
}

// A check that declines the write leaves the file as it is, and says so.
TEST_F(FileAccess, ACheckThatDeclinesLeavesTheFile) {
    writeBytes(path, old);
    const auto before = fileStamp(path);
    EXPECT_EQ(writeWholeFile(path, "new", [](const LockedFile&) { return false; }), std::nullopt);
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(fileStamp(path), before);
    EXPECT_EQ(dir.names().size(), 1);
}

TEST_F(FileAccess, ACheckThatFailsLeavesTheFile) {
    writeBytes(path, old);
    EXPECT_EQ(errorOf([&] {
                  writeWholeFile(path, "new", [&](const LockedFile&) -> bool {
                      throw EWriteError(path, QStringLiteral("cause"));
                  });
              }),
              EWriteError(path, QStringLiteral("cause")).message());
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(dir.names().size(), 1);
    // The lock went with the failed write.
    writeWholeFile(path, "new");
    EXPECT_EQ(readBytes(path), QByteArray("new"));
}

} // namespace
