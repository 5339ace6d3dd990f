#pragma once

#include "store/Errors.h"
#include "store/RegionalTime.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <sys/resource.h>
#include <sys/types.h>

// Readable failure output for Qt's text and byte types.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
void PrintTo(const QByteArray& bytes, std::ostream* os);

namespace pomelk::test {

// The message of the error the body throws, or "no error".
template <typename Body> QString errorOf(Body body) {
    try {
        body();
    } catch (const Exception& e) {
        return e.message();
    }
    return QStringLiteral("no error");
}

// 24-hour clock, no leading zero, ":" and "." as on a Japanese system.
inline RegionalTime japanese() {
    RegionalTime r;
    r.amText = QStringLiteral("午前");
    r.pmText = QStringLiteral("午後");
    return r;
}

// 12-hour clock with the designator after the time, as in the United States.
inline RegionalTime american() {
    RegionalTime r;
    r.twelveHour = true;
    return r;
}

inline const QByteArray kBom("\xEF\xBB\xBF");

// The byte-order mark, then each line followed by CR LF.
QByteArray bomAndLines(std::initializer_list<QStringView> lines);

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

// A fresh folder, removed with everything in it at the end of the test.
class ScratchDir {
public:
    ScratchDir();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    // Every name in the folder, hidden ones included.
    QStringList names() const;

private:
    QTemporaryDir dir_;
};

// Runs the body in a child process, as the user nobody when the tests run as root (root is
// not stopped by permissions), and returns the text the body returned.
QString runUnprivileged(const std::function<QString()>& body);

// Another copy of the program in the middle of reading (LOCK_SH) or writing (LOCK_EX) the
// file: a child process that holds the lock until this object is destroyed.
class LockHolder {
public:
    LockHolder(const QString& path, int lockOperation);
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    ~LockHolder();

private:
    pid_t pid_ = -1;
    int release_ = -1; // closing it lets the child end
};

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

private:
    ScratchDir dir_;
    bool mounted_ = false;
};

} // namespace pomelk::test
