#include "Errors.h"
#include "FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pomelk {

struct LockedFile::Native {
    QByteArray name;
    struct stat status;
};

namespace {

// A file descriptor closed on every path.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset(int fd) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    // Closes now, so that a failing close can be seen.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// A new file that is removed again unless it was renamed into place.
class TempFile {
public:
    TempFile(QByteArray name, int fd) : name_(std::move(name)), fd_(fd) {}
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (!name_.isEmpty())
            ::unlink(name_.constData());
    }

    Fd& fd() { return fd_; }
    const QByteArray& name() const { return name_; }
    void keep() { name_.clear(); }

private:
    QByteArray name_;
    Fd fd_;
};

QByteArray nativeName(const QString& path) {
    return QFile::encodeName(path);
}

FileStamp stampOf(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size,
            qint64{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// Filesystems without flock report other errors than EWOULDBLOCK; the file is used unlocked
// there rather than not at all.
bool lockHeldElsewhere(int fd, int operation) {
    return ::flock(fd, operation | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

TempFile createTempBeside(const QString& target, const QString& errorPath) {
    const QFileInfo info(target);
    for (;;) {
        const QString name = info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.' +
                             QString::number(QRandomGenerator::global()->generate(), 36) +
                             QStringLiteral(".tmp");
        QByteArray native = nativeName(name);
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return TempFile(std::move(native), fd);
        if (errno != EEXIST)
            throw EFCreateError(errorPath, systemErrorText(errno));
    }
}

void writeAll(int fd, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n =
            ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (n < 0 && errno != EINTR)
            throw EWriteError();
        done += std::max<ssize_t>(n, 0);
    }
}

// The rest of the file's bytes, read straight into place; the size is only a first guess, as
// the file may still grow. Gives the error number of a failing read.
int readAll(int fd, qsizetype expected, QByteArray& bytes) {
    bytes = QByteArray(expected + 1, Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        if (size == bytes.size())
            bytes.resize(size * 2);
        const ssize_t n = ::read(fd, bytes.data() + size, static_cast<size_t>(bytes.size() - size));
        if (n == 0) {
            bytes.truncate(size);
            return 0;
        }
        if (n > 0)
            size += n;
        else if (errno != EINTR)
            return errno;
    }
}

// The whole file at the name into the bytes; gives the error number of a failure.
int readFile(const QByteArray& name, qsizetype expected, QByteArray& bytes) {
    Fd fd(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    return fd.valid() ? readAll(fd.get(), expected, bytes) : errno;
}

// Gives a new file, which we own, the owner and permissions of the file it stands in for.
void takePermissions(int fd, uid_t owner, gid_t group, mode_t mode, const QString& errorPath) {
    // Giving the file back to its owner works for root only; anyone else makes it theirs,
    // as with any file they create.
    if (owner != ::geteuid() || group != ::getegid()) {
        [[maybe_unused]] const int chowned = ::fchown(fd, owner, group);
    }
    if (::fchmod(fd, mode) == 0)
        return;
    // Only a file system without Unix permissions (FAT, exFAT mounted by the kernel) refuses
    // this on a file we own. Its files all take their permissions from the mount's options,
    // so the new file has the old one's already; one that would be open to more users than
    // the old one never takes its place.
    const int error = errno;
    struct stat now {};
    if (::fstat(fd, &now) != 0 || (now.st_mode & 07777 & ~mode) != 0)
        throw EFCreateError(errorPath, systemErrorText(error));
}

// Renames the file to a name that must be free; gives 0, EEXIST when the name is taken, or
// another error number.
int renameToFreeName(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // The file system knows no such rename (FUSE): look first. Where a file is kept aside,
    // the lock on the file kept keeps other copies of the program from taking the name
    // between the look and the rename.
    struct stat st {};
    if (::lstat(to, &st) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return ::rename(from, to) == 0 ? 0 : errno;
}

// The file at the name, locked exclusively for a replace, once it is certain that the file
// locked is still the one at the name (another copy may have renamed a new one over it
// between our open and our lock). Gives its status, or none when there is no file.
std::optional<struct stat> lockForReplace(Fd& fd, const QByteArray& name,
                                          const QString& errorPath) {
    for (;;) {
        fd.reset(::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        if (!fd.valid()) {
            if (errno == ENOENT)
                return std::nullopt;
            throw EFCreateError(errorPath, systemErrorText(errno));
        }
        struct stat locked {};
        if (::fstat(fd.get(), &locked) != 0)
            throw EFCreateError(errorPath, systemErrorText(errno));
        // Only a regular file is ever replaced, never a device that a link points to.
        if (!S_ISREG(locked.st_mode))
            throw EFCreateError(errorPath, systemErrorText(EPERM));
        // Root may write anything, but a file made read-only for everyone is the user's
        // "do not touch".
        if ((locked.st_mode & 0222) == 0)
            throw EFCreateError(errorPath, systemErrorText(EACCES));
        if (lockHeldElsewhere(fd.get(), LOCK_EX))
            throw EFCreateError(errorPath, systemErrorText(EWOULDBLOCK));
        struct stat atName {};
        if (::stat(name.constData(), &atName) != 0) {
            if (errno != ENOENT)
                throw EFCreateError(errorPath, systemErrorText(errno));
        } else if (atName.st_dev == locked.st_dev && atName.st_ino == locked.st_ino) {
            return locked;
        }
    }
}

// Makes the rename itself survive a power cut. The new file is complete and in place by
// then, so a failure here loses nothing that the caller could still save.
void syncFolder(const QString& folder) {
    Fd dir(::open(nativeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid())
        ::fsync(dir.get());
}

} // namespace

bool fileExists(const QString& path) {
    struct stat st {};
    return ::stat(nativeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<FileStamp> fileStamp(const QString& path) {
    struct stat st {};
    if (::stat(nativeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return stampOf(st);
}

QByteArray readWholeFile(const QString& path, FileStamp* stamp) {
    Fd fd(::open(nativeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!fd.valid())
        throw EFOpenError(path, systemErrorText(errno));
    if (lockHeldElsewhere(fd.get(), LOCK_SH))
        throw EFOpenError(path, systemErrorText(EWOULDBLOCK));
    struct stat st {};
    const bool known = ::fstat(fd.get(), &st) == 0;
    if (stamp != nullptr)
        *stamp = known ? stampOf(st) : FileStamp{};
    QByteArray bytes;
    if (const int error = readAll(fd.get(), known ? qsizetype{st.st_size} : 0, bytes))
        throw EFOpenError(path, systemErrorText(error));
    return bytes;
}

LockedFile::LockedFile(QString errorPath, const Native& native)
    : errorPath_(std::move(errorPath)), native_(native), stamp_(stampOf(native.status)) {}

QByteArray LockedFile::read() const {
    // Read without a lock of its own, which would meet ours.
    QByteArray bytes;
    if (const int error = readFile(native_.name, stamp_.size, bytes))
        throw EFOpenError(errorPath_, systemErrorText(error));
    return bytes;
}

bool LockedFile::keepAs(const QString& newPath) const {
    const QByteArray newName = nativeName(newPath);
    if (::linkat(AT_FDCWD, native_.name.constData(), AT_FDCWD, newName.constData(), 0) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    // What FAT and exFAT answer, and what a file that has too many links already, or a
    // folder on another mount, gets.
    if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP && errno != EXDEV &&
        errno != EMLINK)
        throw EFCreateError(errorPath_, systemErrorText(errno));

    QByteArray bytes;
    if (const int error = readFile(native_.name, stamp_.size, bytes))
        throw EFCreateError(errorPath_, systemErrorText(error));
    TempFile temp = createTempBeside(newPath, errorPath_);
    const struct stat& status = native_.status;
    takePermissions(temp.fd().get(), status.st_uid, status.st_gid, status.st_mode & 07777,
                    errorPath_);
    writeAll(temp.fd().get(), bytes);
    if (::fsync(temp.fd().get()) != 0 || !temp.fd().close())
        throw EWriteError();
    const int error = renameToFreeName(temp.name().constData(), newName.constData());
    if (error == EEXIST)
        return false;
    if (error != 0)
        throw EFCreateError(errorPath_, systemErrorText(error));
    temp.keep();
    syncFolder(QFileInfo(newPath).absolutePath());
    return true;
}

FileStamp writeWholeFile(const QString& path, const QByteArray& bytes,
                         const BeforeReplace& beforeReplace) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString target = canonical.isEmpty() ? path : canonical;
    const QByteArray targetName = nativeName(target);

    for (;;) {
        // Held until the rename is done: a copy that is reading or writing the file keeps us
        // out, and one that opens it meanwhile finds our lock.
        Fd old(-1);
        const std::optional<struct stat> oldStat = lockForReplace(old, targetName, path);
        if (oldStat && beforeReplace) {
            const LockedFile::Native native{targetName, *oldStat};
            beforeReplace(LockedFile(path, native));
        }

        TempFile temp = createTempBeside(target, path);
        if (oldStat)
            takePermissions(temp.fd().get(), oldStat->st_uid, oldStat->st_gid,
                            oldStat->st_mode & 07777, path);
        writeAll(temp.fd().get(), bytes);
        struct stat written {};
        if (::fsync(temp.fd().get()) != 0 || ::fstat(temp.fd().get(), &written) != 0 ||
            !temp.fd().close())
            throw EWriteError();
        if (oldStat) {
            if (::rename(temp.name().constData(), targetName.constData()) != 0)
                throw EFCreateError(path, systemErrorText(errno));
        } else if (const int error =
                       renameToFreeName(temp.name().constData(), targetName.constData())) {
            // Another copy has made the file meanwhile: it is looked at, locked, first.
            if (error == EEXIST)
                continue;
            throw EFCreateError(path, systemErrorText(error));
        }
        temp.keep();
        syncFolder(QFileInfo(target).absolutePath());
        return stampOf(written);
    }
}

void makeOwnFolder(const QString& path) {
    if (QFileInfo(path).isDir())
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (::mkdir(nativeName(path).constData(), 0700) != 0 && errno != EEXIST)
        throw EFCreateError(path, systemErrorText(errno));
}

} // namespace pomelk
