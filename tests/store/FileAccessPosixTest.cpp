// What only a POSIX system has: Unix permissions and owners, symbolic links, other users,
// resource limits and mounts.
#include "FileAccessFixture.h"
#include "StoreTestSupportPosix.h"
#include "store/Errors.h"
#include "store/FileAccess.h"
#include "store/FileErrorCause.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace pomelk;
using namespace pomelk::test;

namespace {

QByteArray nativeName(const QString& path) {
    return QFile::encodeName(path);
}

void setMode(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(nativeName(path).constData(), mode), 0);
}

QString createError(const QString& path, int errnoValue) {
    return EFCreateError(path, fileErrorText(errnoValue)).message();
}

QString openError(const QString& path, int errnoValue) {
    return EFOpenError(path, fileErrorText(errnoValue)).message();
}

TEST_F(FileAccess, ExistenceCountsRegularFilesAndLinksToThem) {
    EXPECT_FALSE(fileStamp(path));
    writeBytes(path, old);
    EXPECT_TRUE(fileStamp(path));
    const QString link = dir.file(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(path, link));
    EXPECT_TRUE(fileStamp(link));
    const QString folder = dir.file(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_FALSE(fileStamp(folder));
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(fileStamp(link));
}

TEST_F(FileAccess, ANewFileGetsTheUsualPermissions) {
    const mode_t mask = ::umask(022);
    writeWholeFile(path, old);
    ::umask(mask);
    EXPECT_EQ(modeOf(path), 0644u);
}

TEST_F(FileAccess, TheReplacedFileKeepsItsPermissions) {
    writeBytes(path, old);
    setMode(path, 0620);
    writeWholeFile(path, "new");
    EXPECT_EQ(modeOf(path), 0620u);
    EXPECT_EQ(readBytes(path), QByteArray("new"));
}

TEST_F(FileAccess, RootGivesTheReplacedFileBackToItsOwner) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file away";
    writeBytes(path, old);
    ASSERT_EQ(::chown(nativeName(path).constData(), 65534, 65534), 0);
    writeWholeFile(path, "new");
    struct stat st {};
    ASSERT_EQ(::stat(nativeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
}

TEST_F(FileAccess, ALinkStaysAndTheFileItNamesIsReplaced) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
    const QString real = dir.file(QStringLiteral("real/target.txt"));
    writeBytes(real, old);
    ASSERT_TRUE(QFile::link(real, path));
    writeWholeFile(path, "new");
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(readBytes(real), QByteArray("new"));
    EXPECT_EQ(QDir(dir.file(QStringLiteral("real")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("target.txt")});
}

// A link whose file is not there (yet): written through as editors do when the folder it
// names is there, else a failed create like any other, at once and with nothing left behind.
struct DanglingCase {
    const char* name;
    const char* linkTo;  // relative to the link's folder
    const char* written; // the file made, relative to the scratch folder; none for an error
    int error;
};

void PrintTo(const DanglingCase& c, std::ostream* os) {
    *os << c.name;
}

class DanglingLink : public FileAccess, public testing::WithParamInterface<DanglingCase> {};

TEST_P(DanglingLink, IsWrittenThroughOrFailsAtOnce) {
    const DanglingCase& c = GetParam();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
    // Links to links: the last one's target is what is written.
    ASSERT_EQ(
        ::symlink("real/missing.txt", nativeName(dir.file(QStringLiteral("chain"))).constData()),
        0);
    ASSERT_EQ(::symlink("loop-b", nativeName(dir.file(QStringLiteral("loop-a"))).constData()), 0);
    ASSERT_EQ(::symlink("loop-a", nativeName(dir.file(QStringLiteral("loop-b"))).constData()), 0);
    ASSERT_EQ(::symlink(c.linkTo, nativeName(path).constData()), 0);
    const QStringList before = dir.names();
    const QString error = errorOf([&] { writeWholeFile(path, "new"); });
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), dir.file(QString::fromUtf8(c.linkTo)));
    if (c.written != nullptr) {
        EXPECT_EQ(error, QStringLiteral("no error"));
        EXPECT_EQ(readBytes(dir.file(QString::fromUtf8(c.written))), QByteArray("new"));
        EXPECT_EQ(readWholeFile(path, kAnyTestFile), QByteArray("new"));
    } else {
        EXPECT_EQ(error, createError(path, c.error));
        EXPECT_EQ(dir.names(), before);
    }
    EXPECT_EQ(QDir(dir.file(QStringLiteral("real")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              c.written != nullptr ? QStringList{QStringLiteral("missing.txt")} : QStringList());
    EXPECT_EQ(pauses, 0);
}

INSTANTIATE_TEST_SUITE_P(
    FileAccess, DanglingLink,
    testing::Values(DanglingCase{"IntoAFolderThatIsThere", "real/missing.txt", "real/missing.txt",
                                 0},
                    DanglingCase{"ThroughAnotherLink", "chain", "real/missing.txt", 0},
                    DanglingCase{"IntoAMissingFolder", "unmounted/memo.txt", nullptr, ENOENT},
                    DanglingCase{"InALoop", "loop-a", nullptr, ELOOP}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileAccess, ALinkToSomethingElseThanAFileIsNeverWrittenThrough) {
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path));
    EXPECT_EQ(errorOf([&] { writeWholeFile(path, "new"); }), createError(path, EPERM));
    EXPECT_TRUE(QFileInfo(path).isSymLink());
}

TEST_F(FileAccess, AReadOnlyFileIsNotReplacedEvenByRoot) {
    writeBytes(path, old);
    setMode(path, 0444);
    EXPECT_EQ(errorOf([&] { writeWholeFile(path, "new"); }), createError(path, EACCES));
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(modeOf(path), 0444u);
    EXPECT_EQ(dir.names().size(), 1);
    EXPECT_EQ(pauses, 0);
}

// Permissions hold for an ordinary user only; root is stopped by none of them.
class UnwritableFolder : public testing::TestWithParam<bool> {};

TEST_P(UnwritableFolder, FailsTheCreateAndLeavesTheFile) {
    const bool fileThere = GetParam();
    ScratchDir dir;
    setMode(dir.path(), 0755);
    const QString folder = dir.file(QStringLiteral("app"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/pomelk_ユーザー設定.ini");
    if (fileThere) {
        writeBytes(path, "old");
        setMode(path, 0666);
    }
    setMode(folder, 0555);
    const QString error =
        runUnprivileged([&] { return errorOf([&] { writeWholeFile(path, "new"); }); });
    EXPECT_EQ(error, createError(path, EACCES));
    setMode(folder, 0755);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              fileThere ? QStringList{QStringLiteral("pomelk_ユーザー設定.ini")} : QStringList());
    if (fileThere) {
        EXPECT_EQ(readBytes(path), QByteArray("old"));
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutFile, UnwritableFolder, testing::Bool(),
                         [](const auto& info) { return info.param ? "WithFile" : "WithoutFile"; });

TEST(FileAccessRead, AnUnreadableFileFailsTheOpen) {
    ScratchDir dir;
    setMode(dir.path(), 0755);
    const QString path = dir.file(QStringLiteral("pomelk_ユーザーメモ.txt"));
    writeBytes(path, "secret");
    setMode(path, 0);
    const QString error =
        runUnprivileged([&] { return errorOf([&] { readWholeFile(path, kAnyTestFile); }); });
    EXPECT_EQ(error, openError(path, EACCES));
}

// Replaced by a rename or, with a second name, rewritten in place: either way the new bytes
// are written out whole before the file is touched.
TEST_F(FileAccess, AWriteCutShortFailsAndLeavesTheOldFile) {
    writeBytes(path, old);
    const QString second = dir.file(QStringLiteral("second name"));
    const QByteArray big(64 * 1024, 'n');
    for (const int names : {1, 2}) {
        if (names == 2)
            makeHardLink(path, second);
        {
            const FileSizeLimit limit(4096);
            EXPECT_EQ(errorOf([&] { writeWholeFile(path, big); }),
                      EWriteError(path, fileErrorText(EFBIG)).message());
        }
        EXPECT_EQ(readBytes(path), old);
        EXPECT_EQ(dir.names().size(), names);
    }
    EXPECT_EQ(readBytes(second), old);
}

// A file dated after 2262, past what nanoseconds since 1970 hold: the last time that fits.
TEST_F(FileAccess, AFileDatedFarAheadHasTheLastStampThatFits) {
    writeBytes(path, old);
    const timespec times[2] = {{0, UTIME_OMIT}, {20'000'000'000, 0}}; // the year 2603
    ASSERT_EQ(::utimensat(AT_FDCWD, nativeName(path).constData(), times, 0), 0);
    EXPECT_EQ(writeWholeFile(path, "new",
                             [](const LockedFile& file) {
                                 EXPECT_EQ(file.stamp().modifiedNs,
                                           std::numeric_limits<qint64>::max());
                                 return true;
                             })
                  ->size,
              3);
}

// The file that stands in for the old one is never open to more users than the old one: it
// is made private, and given the old one's permissions only then. Every file opened in the
// folder is looked at while its opener waits for the look (a fanotify permission event),
// so the mode it is created with is seen before anything else is done to it.
TEST_F(FileAccess, ANewFileIsNeverOpenToMoreUsersThanTheOld) {
    writeBytes(path, old);
    setMode(path, 0600);
    const int watch = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_CLOEXEC);
    if (watch < 0)
        GTEST_SKIP() << "fanotify needs root";
    // Every open in the folder waits for the watcher from here on: it answers each one.
    ASSERT_EQ(::fanotify_mark(watch, FAN_MARK_ADD, FAN_OPEN_PERM | FAN_EVENT_ON_CHILD, AT_FDCWD,
                              nativeName(dir.path()).constData()),
              0);
    const mode_t mask = ::umask(0);
    std::atomic<bool> done = false;
    std::vector<mode_t> seen;
    std::thread watcher([&] {
        alignas(fanotify_event_metadata) char events[4096];
        pollfd ready{watch, POLLIN, 0};
        while (!done) {
            if (::poll(&ready, 1, 10) <= 0)
                continue;
            const ssize_t n = ::read(watch, events, sizeof events);
            auto* event = reinterpret_cast<fanotify_event_metadata*>(events);
            for (ssize_t left = n; FAN_EVENT_OK(event, left); event = FAN_EVENT_NEXT(event, left)) {
                struct stat st {};
                if (::fstat(event->fd, &st) == 0 && S_ISREG(st.st_mode))
                    seen.push_back(st.st_mode & 0777);
                const fanotify_response allow{event->fd, FAN_ALLOW};
                [[maybe_unused]] const ssize_t answered = ::write(watch, &allow, sizeof allow);
                ::close(event->fd);
            }
        }
    });
    for (int save = 0; save < 3; ++save)
        writeWholeFile(path, QByteArray::number(save));
    done = true;
    watcher.join();
    ::close(watch);
    ::umask(mask);
    // Each save opens the old file and makes the new one.
    EXPECT_GE(seen.size(), 6u);
    for (const mode_t mode : seen)
        EXPECT_EQ(mode & 077, 0u) << std::oct << mode;
    EXPECT_EQ(modeOf(path), 0600u);
}

TEST(FileAccessDisk, AFullDiskFailsTheWriteAndLeavesTheOldFile) {
    const TinyDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    const QString path = disk.file(QStringLiteral("pomelk_ユーザーメモ.txt"));
    writeBytes(path, "old");
    EXPECT_EQ(errorOf([&] { writeWholeFile(path, QByteArray(256 * 1024, 'n')); }),
              EWriteError(path, diskFullText()).message());
    EXPECT_EQ(readBytes(path), QByteArray("old"));
    EXPECT_EQ(disk.names(), QStringList{QStringLiteral("pomelk_ユーザーメモ.txt")});
    // Once there is room again, the same write goes through.
    writeWholeFile(path, QByteArray(16 * 1024, 'n'));
    EXPECT_EQ(readBytes(path).size(), 16 * 1024);
}

TEST(FileAccessDisk, AReadOnlyDiskFailsTheCreateAndLeavesTheFile) {
    const TinyDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    const QString path = disk.file(QStringLiteral("pomelk_ユーザーメモ.txt"));
    writeBytes(path, "old");
    disk.makeReadOnly();
    EXPECT_EQ(errorOf([&] { writeWholeFile(path, "new"); }),
              EFCreateError(path, QStringLiteral("ディスクは読み取り専用です")).message());
    EXPECT_EQ(readBytes(path), QByteArray("old"));
}

// Readable by the user alone whatever the umask, and never through a link that another user
// planted at its name, which is passed over.
TEST_F(FileAccess, APrivateFileIsTheUsersAloneAndNeverFollowsALink) {
    const auto name = [&](int n) { return dir.file(QStringLiteral("r-%1.txt").arg(n)); };
    const QString planted = dir.file(QStringLiteral("planted"));
    ASSERT_TRUE(QFile::link(planted, name(1)));
    const mode_t mask = ::umask(0);
    const QString written = writeNewPrivateFile(name, 3, "secret");
    ::umask(mask);
    EXPECT_EQ(written, name(2));
    EXPECT_EQ(modeOf(written), 0600u);
    EXPECT_EQ(readBytes(written), QByteArray("secret"));
    EXPECT_FALSE(QFileInfo::exists(planted));
    EXPECT_TRUE(QFileInfo(name(1)).isSymLink());
    EXPECT_EQ(dir.names().size(), 2);
}

TEST_F(FileAccess, KeepAsGivesASecondNameOnlyWhenItIsFree) {
    writeBytes(path, old);
    setMode(path, 0640);
    const QString second = dir.file(QStringLiteral("second"));
    const QString lost = dir.file(QStringLiteral("missing/third"));
    writeWholeFile(path, "new", [&](const LockedFile& file) {
        EXPECT_TRUE(file.keepAs(second));
        EXPECT_FALSE(file.keepAs(second));
        EXPECT_EQ(errorOf([&] { file.keepAs(lost); }), createError(path, ENOENT));
        return true;
    });
    EXPECT_EQ(readBytes(second), old);
    EXPECT_EQ(modeOf(second), 0640u);
    EXPECT_EQ(readBytes(path), QByteArray("new"));
    EXPECT_EQ(dir.names().size(), 2);
}

} // namespace
