/*
 * Uses child processes, resource limits and mounts to bring about file failures on a POSIX system.
 * Parent and child talk over pipes: each closes the ends it does not use, since a reader sees the
 * end of the data only once every copy of the writing end is closed. A lock, limit or mount lasts
 * as long as the object that made it and is undone in its destructor.
 */
#include "StoreTestSupportPosix.h"

#include "store/FileErrorCause.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pomelk::test {

namespace {

void writeAllTo(int fd, const QByteArray& bytes) {
    // write may take only part of the bytes, so each turn goes on from where the last one stopped.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return;
        done += n;
    }
}

QByteArray readAllFrom(int fd) {
    QByteArray bytes;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, n);
    return bytes;
}

} // namespace

mode_t modeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// A gtest failure recorded inside the body stays in the child and is lost, so the body must return
// whatever is to be checked.
QString runUnprivileged(const std::function<QString()>& body) {
    int out[2];
    if (::pipe(out) != 0)
        return QStringLiteral("no pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        // The groups go first: after setuid the process has no right left to change them.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0))
            ::_exit(2);
        writeAllTo(out[1], body().toUtf8());
        ::_exit(0);
    }
    ::close(out[1]);
    // Reading comes before waitpid: a child with more text than the pipe holds would block in its
    // write and never exit.
    const QByteArray result = readAllFrom(out[0]);
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("child failed");
    return QString::fromUtf8(result);
}

struct LockHolder::Held {
    pid_t pid = -1;
    int release = -1; // closing it lets the child end
};

LockHolder::LockHolder(const QString& path, Use use) : held_(std::make_unique<Held>()) {
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) {
        ADD_FAILURE() << "no pipe";
        return;
    }
    held_->pid = ::fork();
    if (held_->pid == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        if (fd < 0 || ::flock(fd, use == Reading ? LOCK_SH : LOCK_EX) != 0)
            ::_exit(1);
        writeAllTo(ready[1], "1");
        ::close(ready[1]);
        // Nothing is ever written to this pipe. The read returns when the parent closes its end,
        // and the exit then drops the lock.
        readAllFrom(release[0]);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    held_->release = release[1];
    // Waits until the child holds the lock. A child that could not lock exits without writing,
    // which leaves the answer empty.
    const QByteArray answer = readAllFrom(ready[0]);
    ::close(ready[0]);
    if (answer != "1")
        ADD_FAILURE() << "the lock holder could not lock " << path.toStdString();
}

LockHolder::~LockHolder() {
    if (held_->release >= 0)
        ::close(held_->release);
    if (held_->pid > 0)
        ::waitpid(held_->pid, nullptr, 0);
}

void makeReadOnly(const QString& path) {
    if (::chmod(QFile::encodeName(path).constData(), 0444) != 0)
        ADD_FAILURE() << "cannot make " << path.toStdString() << " read-only";
}

void makeHardLink(const QString& path, const QString& secondName) {
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(secondName).constData()) != 0)
        ADD_FAILURE() << "cannot link " << path.toStdString();
}

QString folderInPlaceText() {
    return systemErrorText(EISDIR);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    // Crossing the limit raises SIGXFSZ, which would end the test run.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // Only the soft limit changes: with the hard limit kept, the destructor can raise it again
    // without privileges.
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        ADD_FAILURE() << "cannot limit the file size";
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
}

TinyDisk::TinyDisk() {
    mounted_ =
        ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, "size=64k") == 0;
}

// MNT_DETACH unmounts even while a file on the disk is open. This body runs before dir_ is
// destroyed, so the folder is no longer a mount point when it is removed.
TinyDisk::~TinyDisk() {
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

void TinyDisk::makeReadOnly() const {
    if (::mount(nullptr, QFile::encodeName(dir_.path()).constData(), nullptr,
                MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        ADD_FAILURE() << "cannot make the disk read-only";
}

void fillDiskWith(const QString& path) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const QByteArray block(4096, 'x');
    while (::write(fd, block.constData(), block.size()) > 0) {
    }
    ::close(fd);
}

void TinyDisk::fillUp() const {
    fillDiskWith(file(QStringLiteral("filler")));
}

} // namespace pomelk::test
