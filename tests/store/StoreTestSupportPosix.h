#pragma once

// Test helpers that only a POSIX system has: other users, resource limits, mounts.
#include "StoreTestSupport.h"

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/types.h>

namespace pomelk::test {

// The file's permission bits.
mode_t modeOf(const QString& path);

// Another user, whose files and links are not the tests' own.
inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNoGroup = 65534;

// Runs the body in a child process, as the user nobody when the tests run as root (root is
// not stopped by permissions), and returns the text the body returned.
QString runUnprivileged(const std::function<QString()>& body);

// Writing a file beyond the given size fails while this object lives, as on a full disk:
// the write that crosses the limit is cut short and the next one fails.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit();

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// Writes a file at the path until the disk it lies on is full.
void fillDiskWith(const QString& path);

// A 64 KiB tmpfs mounted on a fresh folder for the test's life. Mounting needs root with the
// right to mount, which a container may withhold: check mounted() and skip without it.
class TinyDisk {
public:
    TinyDisk();
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;
    ~TinyDisk();

    bool mounted() const { return mounted_; }
    QString file(const QString& name) const { return dir_.file(name); }
    QStringList names() const { return dir_.names(); }
    // Takes every free block.
    void fillUp() const;
    void makeReadOnly() const;

private:
    ScratchDir dir_;
    bool mounted_ = false;
};

} // namespace pomelk::test
