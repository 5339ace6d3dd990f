#include "FileAccess.h"

#include "Errors.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pomelk {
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
    // Read straight into place; the size is only a first guess, as the file may still grow.
    struct stat st {};
    const bool known = ::fstat(fd.get(), &st) == 0;
    const qsizetype expected = known ? qsizetype{st.st_size} : 0;
    if (stamp != nullptr)
        *stamp = known ? stampOf(st) : FileStamp{};
    QByteArray bytes(expected + 1, Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        if (size == bytes.size())
            bytes.resize(size * 2);
        const ssize_t n =
            ::read(fd.get(), bytes.data() + size, static_cast<size_t>(bytes.size() - size));
        if (n == 0) {
            bytes.truncate(size);
            return bytes;
        }
        if (n > 0)
            size += n;
        else if (errno != EINTR)
            throw EFOpenError(path, systemErrorText(errno));
    }
}

FileStamp writeWholeFile(const QString& path, const QByteArray& bytes) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString target = canonical.isEmpty() ? path : canonical;
    const QByteArray targetName = nativeName(target);

    // Held until the rename is done: a copy that is reading or writing the file keeps us out,
    // and one that opens it meanwhile finds our lock.
    Fd old(::open(targetName.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat oldStat {};
    if (old.valid()) {
        if (::fstat(old.get(), &oldStat) != 0)
            throw EFCreateError(path, systemErrorText(errno));
        // Only a regular file is ever replaced, never a device that a link points to.
        if (!S_ISREG(oldStat.st_mode))
            throw EFCreateError(path, systemErrorText(EPERM));
        // Root may write anything, but a file made read-only for everyone is the user's
        // "do not touch".
        if ((oldStat.st_mode & 0222) == 0)
            throw EFCreateError(path, systemErrorText(EACCES));
        if (lockHeldElsewhere(old.get(), LOCK_EX))
            throw EFCreateError(path, systemErrorText(EWOULDBLOCK));
    } else if (errno != ENOENT) {
        throw EFCreateError(path, systemErrorText(errno));
    }

    TempFile temp = createTempBeside(target, path);
    if (old.valid()) {
        // Giving the file back to its owner works for root only; anyone else makes it theirs,
        // as with any file they create.
        if (oldStat.st_uid != ::geteuid() || oldStat.st_gid != ::getegid()) {
            [[maybe_unused]] const int chowned =
                ::fchown(temp.fd().get(), oldStat.st_uid, oldStat.st_gid);
        }
        if (::fchmod(temp.fd().get(), oldStat.st_mode & 07777) != 0)
            throw EFCreateError(path, systemErrorText(errno));
    }
    writeAll(temp.fd().get(), bytes);
    struct stat written {};
    if (::fsync(temp.fd().get()) != 0 || ::fstat(temp.fd().get(), &written) != 0 ||
        !temp.fd().close())
        throw EWriteError();
    if (::rename(temp.name().constData(), targetName.constData()) != 0)
        throw EFCreateError(path, systemErrorText(errno));
    temp.keep();
    syncFolder(QFileInfo(target).absolutePath());
    return stampOf(written);
}

bool linkFile(const QString& path, const QString& newPath) {
    if (::linkat(AT_FDCWD, nativeName(path).constData(), AT_FDCWD, nativeName(newPath).constData(),
                 AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    throw EFCreateError(path, systemErrorText(errno));
}

} // namespace pomelk
