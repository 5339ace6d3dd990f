// Renames that meet a file another program holds: on Windows a scanner or a synchronising
// tool holding the file without sharing its deletion, which a rename on Linux never reports.
// The system's renames are stood in for, so that the held file comes and goes at a pause of
// the test's choosing on every system.
#include "FileAccessFixture.h"
#include "StoreTestSupport.h"
#include "store/Errors.h"
#include "store/FileAccess.h"
#include "store/FileAccessSystem.h"

#include <QFile>
#include <gtest/gtest.h>
#include <vector>

using namespace pomelk;
using namespace pomelk::test;

namespace {

// How a rename in place of the system's answers: held for the first heldTries tries (on
// Windows where it cannot keep the lock, letting it go first), then as the system does.
class HeldRenames : public FileAccess {
protected:
    int heldTries = 0;
    bool letsGo = false; // the replace lets go of the lock before it fails
    int replaces = 0;
    int renames = 0;

private:
    const os::Seam steps_{{
        .renameToFreeName =
            [this](const QString& from, const QString& to) {
                if (++renames <= heldTries)
                    return held();
                return os::renameToFreeName(from, to);
            },
        .replace =
            [this](const QString& from, const QString& to, os::File& file) {
                if (++replaces <= heldTries) {
                    if (letsGo)
                        file.reset();
                    return held();
                }
                return os::replace(from, to, file);
            },
    }};

    static os::Failure held() { return {os::Failure::Held, os::kCodes.held}; }
};

// The new file held for a moment while the old one stays locked: the replace alone is tried
// again, after a pause each time.
TEST_F(HeldRenames, AReplaceThatKeepsTheLockIsTriedAgain) {
    writeBytes(path, old);
    heldTries = 2;
    int checks = 0;
    writeWholeFile(path, "new", [&](const LockedFile&) {
        ++checks;
        return true;
    });
    EXPECT_EQ(readBytes(path), QByteArray("new"));
    EXPECT_EQ(replaces, 3);
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(dir.names().size(), 1);
}

// Where the replace has to let go of the lock first (FAT, Wine, older Windows), another copy
// may save in the pause: the next try starts from the lock and looks at the file again, so
// that its save is seen before it is replaced.
TEST_F(HeldRenames, AReplaceThatLetGoOfTheLockStartsAgainFromTheLock) {
    writeBytes(path, old);
    heldTries = 1;
    letsGo = true;
    atPause = [&](int) { writeBytes(path, "theirs"); };
    std::vector<QByteArray> seen;
    writeWholeFile(path, "new", [&](const LockedFile& file) {
        seen.push_back(file.read());
        return true;
    });
    EXPECT_EQ(seen, (std::vector<QByteArray>{old, "theirs"}));
    EXPECT_EQ(readBytes(path), QByteArray("new"));
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(dir.names().size(), 1);
}

// Held for longer than the wait: the whole write, lock and replace together, waits about a
// second, and the old file stays as it was.
struct HeldThroughoutCase {
    const char* name;
    bool fileThere;
    bool letsGo;
    HeldFileWait wait;
    int pauses;
};

void PrintTo(const HeldThroughoutCase& c, std::ostream* os) {
    *os << c.name;
}

class HeldThroughout : public HeldRenames,
                       public testing::WithParamInterface<HeldThroughoutCase> {};

TEST_P(HeldThroughout, FailsAtTheEndOfTheWait) {
    const HeldThroughoutCase& c = GetParam();
    if (c.fileThere)
        writeBytes(path, old);
    heldTries = 1000;
    letsGo = c.letsGo;
    EXPECT_EQ(errorOf([&] { writeWholeFile(path, "new", {}, c.wait); }),
              EFCreateError(path, lockedText()).message());
    EXPECT_EQ(pauses, c.pauses);
    if (c.fileThere) {
        EXPECT_EQ(readBytes(path), old);
        EXPECT_EQ(dir.names().size(), 1);
    } else {
        EXPECT_TRUE(dir.names().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    FileAccess, HeldThroughout,
    testing::Values(
        HeldThroughoutCase{"ReplaceKeepingTheLock", true, false, HeldFileWait::Brief,
                           kHeldFilePauses},
        HeldThroughoutCase{"ReplaceLettingGo", true, true, HeldFileWait::Brief, kHeldFilePauses},
        HeldThroughoutCase{"NewFile", false, false, HeldFileWait::Brief, kHeldFilePauses},
        // A background save waits for nothing: one try.
        HeldThroughoutCase{"ReplaceWithoutWait", true, true, HeldFileWait::None, 0},
        HeldThroughoutCase{"NewFileWithoutWait", false, false, HeldFileWait::None, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeldRenames, ANewFileHeldForAMomentGoesInOnceItIsLetGo) {
    heldTries = 3;
    writeWholeFile(path, "new");
    EXPECT_EQ(readBytes(path), QByteArray("new"));
    EXPECT_EQ(renames, 4);
    EXPECT_EQ(pauses, 3);
    EXPECT_EQ(dir.names().size(), 1);
}

// A name that is taken whenever the new file is to go there, but free whenever it is looked
// at: a few rounds, then an error, never an endless loop.
TEST_F(FileAccess, ANameTakenAgainAndAgainEndsTheWrite) {
    int renames = 0;
    const os::Seam steps({.renameToFreeName = [&](const QString&, const QString&) {
        ++renames;
        return os::Failure{os::Failure::Taken, 0};
    }});
    EXPECT_NE(errorOf([&] { writeWholeFile(path, "new"); }), QStringLiteral("no error"));
    EXPECT_GT(renames, 1);
    EXPECT_LT(renames, 100);
    EXPECT_EQ(pauses, 0);
    EXPECT_TRUE(dir.names().isEmpty());
}

// A private file: a name taken by anything is passed over for the next.
TEST_F(HeldRenames, APrivateFileTakesTheNextFreeName) {
    const auto name = [&](int n) { return dir.file(QStringLiteral("r-%1.txt").arg(n)); };
    writeBytes(name(1), "mine");
    writeBytes(name(2), "mine too");
    heldTries = 1;
    EXPECT_EQ(writeNewPrivateFile(name, 5, "new"), name(3));
    EXPECT_EQ(readBytes(name(3)), QByteArray("new"));
    EXPECT_EQ(readBytes(name(1)), QByteArray("mine"));
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(dir.names().size(), 3);
    // None free among the names it may take: the last one is named, and nothing is left.
    EXPECT_TRUE(errorOf([&] { writeNewPrivateFile(name, 3, "more"); }).contains(name(3)));
    EXPECT_EQ(dir.names().size(), 3);
}

} // namespace
