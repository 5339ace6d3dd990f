/*
 * Forks a child that takes an exclusive flock and keeps it until the parent lets go. The child
 * writes a byte to the ready pipe once it has the lock, and the constructor waits for it, so a
 * successful hold is in place on return. Closing the parent's end of the release pipe ends the
 * child, and release() waits for that.
 */
#include "FileHolder.h"

#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace pomelk::test {

struct FileHolder::Held {
    pid_t pid = -1;
    int release = -1; // closing it lets the child end
    bool holds = false;
};

FileHolder::FileHolder(const QString& path) : held_(std::make_unique<Held>()) {
    const QByteArray name = QFile::encodeName(path);
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0)
        return;
    if (::pipe(release) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    held_->pid = ::fork();
    if (held_->pid == 0) {
        // Only calls that are safe after a fork of a process with threads.
        ::close(ready[0]);
        ::close(release[1]);
        const int fd = ::open(name.constData(), O_RDONLY);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
            ::_exit(1);
        char byte = '1';
        if (::write(ready[1], &byte, 1) != 1)
            ::_exit(1);
        ::close(ready[1]);
        // Blocks until the parent's end closes and read gives 0.
        while (::read(release[0], &byte, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    held_->release = release[1];
    char byte = 0;
    // A child that failed ends without writing, so read gives 0 here instead of waiting for ever.
    held_->holds = held_->pid > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
}

FileHolder::~FileHolder() {
    release();
}

bool FileHolder::holds() const {
    return held_->holds;
}

void FileHolder::release() {
    if (held_->release >= 0)
        ::close(std::exchange(held_->release, -1));
    if (held_->pid > 0)
        ::waitpid(std::exchange(held_->pid, -1), nullptr, 0);
    held_->holds = false;
}

} // namespace pomelk::test
