// The POSIX half of the file access: advisory locks (flock), renameat2 and hard links.
#include "FileAccessSystem.h"
#include "FileErrorCause.h"
#include "FileNames.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pomelk {

PathStyle nativePathStyle() {
    return PathStyle::Posix;
}

} // namespace pomelk

namespace pomelk::os {

namespace {

QByteArray nativeName(const QString& path) {
    return QFile::encodeName(path);
}

int fd(const File& file) {
    return static_cast<int>(file.get());
}

Failure failed(int error, Failure::Kind kind = Failure::Other) {
    return {kind, error};
}

// The failure of the call that has just set errno, with the kinds that it can mean.
Failure lastFailure() {
    const int error = errno;
    return failed(error, error == ENOENT   ? Failure::NotFound
                         : error == EEXIST ? Failure::Taken
                                           : Failure::Other);
}

Status statusFrom(const struct stat& st) {
    return {{st.st_dev, st.st_ino, st.st_size,
             qint64{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec},
            S_ISREG(st.st_mode),
            (st.st_mode & 0222) == 0,
            st.st_uid,
            st.st_gid,
            st.st_mode & 07777u};
}

// Filesystems without flock report other errors than EWOULDBLOCK; the file is used unlocked
// there rather than not at all.
Failure lock(int fd, int operation) {
    if (::flock(fd, operation | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return failed(EWOULDBLOCK, Failure::Held);
    return {};
}

// Gives a new file, which we own, the owner and permissions of the file it stands in for.
Failure takePermissions(int fd, const Status& like) {
    // Giving the file back to its owner works for root only; anyone else makes it theirs,
    // as with any file they create.
    if (like.owner != ::geteuid() || like.group != ::getegid()) {
        [[maybe_unused]] const int chowned = ::fchown(fd, like.owner, like.group);
    }
    if (::fchmod(fd, like.mode) == 0)
        return {};
    // Only a file system without Unix permissions (FAT, exFAT mounted by the kernel) refuses
    // this on a file we own. Its files all take their permissions from the mount's options,
    // so the new file has the old one's already; one that would be open to more users than
    // the old one never takes its place.
    const int error = errno;
    struct stat now {};
    if (::fstat(fd, &now) != 0 || (now.st_mode & 07777 & ~like.mode) != 0)
        return failed(error);
    return {};
}

// Makes a rename survive a power cut. The file is complete and in place by then, so a
// failure here loses nothing that the caller could still save.
void syncFolderOf(const QString& path) {
    const int dir = ::open(nativeName(QFileInfo(path).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace

QString failureText(const Failure& failure) {
    return failure.kind == Failure::Held ? fileInUseText() : fileErrorText(failure.code);
}

Failure readOnlyFailure() {
    return failed(EACCES);
}

// Only a regular file is ever replaced, never a device that a link points to.
Failure notAFileFailure() {
    return failed(EPERM);
}

Failure heldFailure() {
    return failed(EWOULDBLOCK, Failure::Held);
}

Failure closeFile(std::intptr_t handle) {
    return ::close(static_cast<int>(handle)) == 0 ? Failure{} : lastFailure();
}

Failure statusAt(const QString& path, Status& status) {
    struct stat st {};
    if (::stat(nativeName(path).constData(), &st) != 0)
        return lastFailure();
    status = statusFrom(st);
    return {};
}

Failure statusOf(const File& file, Status& status) {
    struct stat st {};
    if (::fstat(fd(file), &st) != 0)
        return lastFailure();
    status = statusFrom(st);
    return {};
}

Failure openShared(const QString& path, File& file) {
    file.reset(::open(nativeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!file.valid())
        return lastFailure();
    return lock(fd(file), LOCK_SH);
}

// Opened for writing, so that a file we may not write is refused here; without blocking, so
// that a link to a FIFO does not hang the save.
Failure openForReplace(const QString& path, File& file) {
    file.reset(::open(nativeName(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    return file.valid() ? Failure{} : lastFailure();
}

Failure lockExclusive(const File& file) {
    return lock(fd(file), LOCK_EX);
}

// O_EXCL fails on a link already, whatever it names; O_NOFOLLOW says so once more.
constexpr int kNewFileFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

Failure createNew(const QString& path, const Status* like, File& file) {
    const QByteArray name = nativeName(path);
    file.reset(::open(name.constData(), kNewFileFlags, 0666));
    if (!file.valid())
        return lastFailure();
    if (like == nullptr)
        return {};
    const Failure failure = takePermissions(fd(file), *like);
    if (failure) {
        file.reset();
        ::unlink(name.constData());
    }
    return failure;
}

// 0600 whatever the umask; a file system without Unix permissions (FAT, exFAT) refuses the
// chmod and gives every file the mount's permissions instead.
Failure createPrivate(const QString& path, File& file) {
    file.reset(::open(nativeName(path).constData(), kNewFileFlags, 0600));
    if (!file.valid())
        return lastFailure();
    [[maybe_unused]] const int changed = ::fchmod(fd(file), 0600);
    return {};
}

Failure readAll(const File& file, qsizetype expected, QByteArray& bytes) {
    bytes = QByteArray(expected + 1, Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        if (size == bytes.size())
            bytes.resize(size * 2);
        const ssize_t n =
            ::read(fd(file), bytes.data() + size, static_cast<size_t>(bytes.size() - size));
        if (n == 0) {
            bytes.truncate(size);
            return {};
        }
        if (n > 0)
            size += n;
        else if (errno != EINTR)
            return lastFailure();
    }
}

// The lock is held through a descriptor open for writing only; another one, which takes no
// lock of its own that would meet ours, reads.
Failure readHeld(const QString& path, const File&, qsizetype expected, QByteArray& bytes) {
    File reader;
    reader.reset(::open(nativeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!reader.valid())
        return lastFailure();
    return readAll(reader, expected, bytes);
}

Failure writeAll(const File& file, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd(file), bytes.constData() + done,
                                  static_cast<std::size_t>(bytes.size() - done));
        if (n < 0 && errno != EINTR)
            return lastFailure();
        // A write that takes nothing would be tried for ever.
        if (n == 0)
            return failed(EIO);
        done += std::max<ssize_t>(n, 0);
    }
    return {};
}

Failure sync(const File& file) {
    return ::fsync(fd(file)) == 0 ? Failure{} : lastFailure();
}

Failure removeFile(const QString& path) {
    return ::unlink(nativeName(path).constData()) == 0 ? Failure{} : lastFailure();
}

Failure link(const QString& from, const QString& to) {
    if (::linkat(AT_FDCWD, nativeName(from).constData(), AT_FDCWD, nativeName(to).constData(), 0) ==
        0)
        return {};
    const int error = errno;
    // What FAT and exFAT answer, and what a file that has too many links already, or a
    // folder on another mount, gets.
    if (error == EPERM || error == ENOSYS || error == EOPNOTSUPP || error == EXDEV ||
        error == EMLINK)
        return failed(error, Failure::NoLinks);
    return lastFailure();
}

Failure renameToFreeName(const QString& from, const QString& to) {
    const QByteArray fromName = nativeName(from);
    const QByteArray toName = nativeName(to);
    if (::renameat2(AT_FDCWD, fromName.constData(), AT_FDCWD, toName.constData(),
                    RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS)
            return lastFailure();
        // The file system knows no such rename (FUSE): look first. Where a file is kept aside,
        // the lock on the file kept keeps other copies of the program from taking the name
        // between the look and the rename.
        struct stat st {};
        if (::lstat(toName.constData(), &st) == 0)
            return failed(EEXIST, Failure::Taken);
        if (errno != ENOENT)
            return lastFailure();
        if (::rename(fromName.constData(), toName.constData()) != 0)
            return lastFailure();
    }
    syncFolderOf(to);
    return {};
}

// A rename replaces an open file, and a lock on it stays until the new file is in place.
Failure replace(const QString& from, const QString& to, File&) {
    if (::rename(nativeName(from).constData(), nativeName(to).constData()) != 0)
        return lastFailure();
    syncFolderOf(to);
    return {};
}

Failure makeFolder(const QString& path) {
    return ::mkdir(nativeName(path).constData(), 0700) == 0 ? Failure{} : lastFailure();
}

} // namespace pomelk::os
