// The POSIX half of the file access: advisory locks (flock), renameat2 and hard links.
#include "Errors.h"
#include "FileAccessSystem.h"
#include "FileErrorCause.h"
#include "FileNames.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pomelk {

PathStyle nativePathStyle() {
    return PathStyle::Posix;
}

// A lock that another program holds gives EWOULDBLOCK (EAGAIN), a program being run ETXTBSY.
// The program looks for each file it reads before it opens it, so a name found missing is a
// folder missing on the way to it.
QString fileErrorText(long code) {
    switch (code) {
    case ENOSPC:
    case EDQUOT:
        return cause::diskFull();
    case EAGAIN:
    case ETXTBSY:
        return cause::inUse();
    case EACCES:
    case EPERM:
        return cause::accessDenied();
    case EROFS:
        return cause::readOnlyDisk();
    case ENOENT:
    case ENOTDIR:
        return cause::folderMissing();
    default:
        return systemErrorText(static_cast<int>(code));
    }
}

} // namespace pomelk

namespace pomelk::os {

// Only a regular file is ever replaced, never a device that a link points to.
const Codes kCodes{EWOULDBLOCK, EACCES, EPERM};

namespace {

QByteArray nativeName(const QString& path) {
    return QFile::encodeName(path);
}

// The folder of a path: all before its last "/".
QByteArray folderOf(const QByteArray& name) {
    return name.left(std::max<qsizetype>(name.lastIndexOf('/'), 1));
}

int fd(const File& file) {
    return static_cast<int>(file.get());
}

// The failure of the call that has just set errno, with the kinds that it can mean.
Failure lastFailure() {
    const int error = errno;
    return {error == ENOENT   ? Failure::NotFound
            : error == EEXIST ? Failure::Taken
                              : Failure::Other,
            error};
}

Status statusFrom(const struct stat& st) {
    return {{st.st_dev, st.st_ino, st.st_size,
             nanoseconds(st.st_mtim.tv_sec, 1'000'000'000, st.st_mtim.tv_nsec)},
            S_ISREG(st.st_mode),
            (st.st_mode & 0222) == 0,
            static_cast<quint32>(st.st_nlink),
            st.st_uid,
            st.st_gid,
            st.st_mode & 07777u};
}

// Filesystems without flock report other errors than EWOULDBLOCK; the file is used unlocked
// there rather than not at all.
Failure lock(int fd, int operation) {
    if (::flock(fd, operation | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return {Failure::Held, EWOULDBLOCK};
    return {};
}

// Gives a new file, which we own, the owner, group and permissions of the file it stands in
// for.
Failure takePermissions(int fd, const Status& like) {
    // Giving the file back to its owner works for root only; anyone else makes it theirs, as
    // with any file they create, and keeps the group where they belong to it.
    if (like.owner != ::geteuid() || like.group != ::getegid()) {
        if (::fchown(fd, like.owner, like.group) != 0) {
            [[maybe_unused]] const int grouped = ::fchown(fd, static_cast<uid_t>(-1), like.group);
        }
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
        return {Failure::Other, error};
    return {};
}

// Makes a rename survive a power cut. The file is complete and in place by then, so a
// failure here loses nothing that the caller could still save.
void syncFolderOf(const QByteArray& name) {
    const int dir = ::open(folderOf(name).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// O_EXCL fails on a link already, whatever it names; O_NOFOLLOW says so once more.
void createFile(const QString& path, mode_t mode, File& file) {
    file.reset(::open(nativeName(path).constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
}

} // namespace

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

QString realFolder(const QString& path) {
    char real[PATH_MAX];
    return ::realpath(folderOf(nativeName(path)).constData(), real) != nullptr
               ? QFile::decodeName(real)
               : QString();
}

QString linkText(const QString& path) {
    char text[PATH_MAX];
    const ssize_t length = ::readlink(nativeName(path).constData(), text, sizeof text);
    return length > 0 ? QFile::decodeName(QByteArray(text, length)) : QString();
}

Failure mayFollow(const QString& link) {
    const QByteArray name = nativeName(link);
    struct stat linkSt {};
    struct stat folderSt {};
    if (::lstat(name.constData(), &linkSt) != 0 ||
        ::stat(folderOf(name).constData(), &folderSt) != 0)
        return lastFailure();
    const bool othersWrite = (folderSt.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    if (othersWrite && linkSt.st_uid != ::geteuid() && linkSt.st_uid != folderSt.st_uid)
        return {Failure::Other, kCodes.denied};
    return {};
}

// Without blocking, so that a link to a FIFO does not hang the read or the save.
Failure openShared(const QString& path, File& file) {
    file.reset(::open(nativeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.valid())
        return lastFailure();
    return lock(fd(file), LOCK_SH);
}

// Opened for writing, so that a file we may not write is refused here.
Failure openForReplace(const QString& path, File& file) {
    file.reset(::open(nativeName(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    return file.valid() ? Failure{} : lastFailure();
}

Failure lockExclusive(const File& file) {
    return lock(fd(file), LOCK_EX);
}

Failure createNew(const QString& path, const Status* like, File& file) {
    createFile(path, like == nullptr ? 0666 : 0600, file);
    if (!file.valid())
        return lastFailure();
    if (like == nullptr)
        return {};
    const Failure failure = takePermissions(fd(file), *like);
    if (failure) {
        file.reset();
        ::unlink(nativeName(path).constData());
    }
    return failure;
}

// 0600 whatever the umask; a file system without Unix permissions (FAT, exFAT) refuses the
// chmod and gives every file the mount's permissions instead.
Failure createPrivate(const QString& path, File& file) {
    createFile(path, 0600, file);
    if (!file.valid())
        return lastFailure();
    [[maybe_unused]] const int changed = ::fchmod(fd(file), 0600);
    return {};
}

Failure readSome(const File& file, char* data, qsizetype size, qsizetype& read) {
    for (;;) {
        const ssize_t n = ::read(fd(file), data, static_cast<size_t>(size));
        if (n >= 0) {
            read = n;
            return {};
        }
        if (errno != EINTR)
            return lastFailure();
    }
}

// The lock is held through a descriptor open for writing only; another one, which takes no
// lock of its own that would meet ours, reads.
Failure openHeldForReading(const QString& path, const File&, File& reader, const File*& use) {
    reader.reset(::open(nativeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    use = &reader;
    return reader.valid() ? Failure{} : lastFailure();
}

Failure writeAll(const File& file, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd(file), bytes.constData() + done,
                                  static_cast<std::size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return lastFailure();
        // A write that takes nothing would be tried for ever.
        if (n == 0)
            return {Failure::Other, EIO};
        done += n;
    }
    return {};
}

Failure sync(const File& file) {
    return ::fsync(fd(file)) == 0 ? Failure{} : lastFailure();
}

Failure rewrite(const File& file, const QByteArray& bytes) {
    if (::lseek(fd(file), 0, SEEK_SET) != 0)
        return lastFailure();
    if (const Failure failure = writeAll(file, bytes))
        return failure;
    if (::ftruncate(fd(file), bytes.size()) != 0)
        return lastFailure();
    return sync(file);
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
        return {Failure::NoLinks, error};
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
            return {Failure::Taken, EEXIST};
        if (errno != ENOENT)
            return lastFailure();
        if (::rename(fromName.constData(), toName.constData()) != 0)
            return lastFailure();
    }
    syncFolderOf(toName);
    return {};
}

// A rename replaces an open file, and a lock on it stays until the new file is in place.
Failure replace(const QString& from, const QString& to, File&) {
    const QByteArray toName = nativeName(to);
    if (::rename(nativeName(from).constData(), toName.constData()) != 0)
        return lastFailure();
    syncFolderOf(toName);
    return {};
}

Failure makeFolder(const QString& path) {
    return ::mkdir(nativeName(path).constData(), 0700) == 0 ? Failure{} : lastFailure();
}

} // namespace pomelk::os
