#pragma once

// The system's half of the file access: each call one small step in the system's own terms
// (FileAccessPosix.cpp, FileAccessWindows.cpp), from which FileAccess.cpp builds its reads,
// locks and writes once for both systems. No step throws or tries again; each says how it
// failed, and the algorithm decides what to do about it.

#include "FileAccess.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace pomelk::os {

// How a call failed: the system's own code (errno, or GetLastError's) and what the file
// access makes of it.
struct Failure {
    enum Kind {
        None,
        NotFound, // nothing at the name, or a folder on the way is missing
        Taken,    // the name is taken
        Held,     // another program holds the file, and may let it go in a moment
        // Windows' access denied, which a file being deleted or replaced gives for a moment
        // as well as a file the user may not touch: waited for as a held file, then reported
        // as what it says.
        MaybeHeld,
        NoLinks, // the file system gives no file a second name (FAT, exFAT), or not this one
        Other,
    };
    Kind kind = None;
    long code = 0;

    explicit operator bool() const { return kind != None; }
};

// The codes of the failures that the file access decides on itself.
struct Codes {
    long held;     // a lock that another program holds
    long denied;   // a file made read-only for everyone, a link planted by another user
    long notAFile; // something other than a plain file where one is to be replaced
};
extern const Codes kCodes;

// Closes a file the system has open, which can fail where the system writes late (a full
// disk, a share).
Failure closeFile(std::intptr_t handle);

// A file the system has open, closed on every path.
class File {
public:
    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() { reset(); }

    std::intptr_t get() const { return handle_; }
    bool valid() const { return handle_ != kNone; }
    void reset(std::intptr_t handle = kNone) {
        if (valid())
            closeFile(handle_);
        handle_ = handle;
    }
    // Closes now, so that a failing close can be seen.
    Failure close() {
        const std::intptr_t handle = handle_;
        handle_ = kNone;
        return closeFile(handle);
    }

private:
    // Both an invalid descriptor and INVALID_HANDLE_VALUE.
    static constexpr std::intptr_t kNone = -1;
    std::intptr_t handle_ = kNone;
};

// What the system tells of a file.
struct Status {
    FileStamp stamp;
    // Neither a folder nor a device.
    bool regular = false;
    // The user's "do not touch": no write permission for anyone, or the read-only attribute.
    bool readOnly = false;
    // How many names the file has: a file of more than one is rewritten in place.
    quint32 links = 1;
    // What a new file that stands in for this one takes over: its owner, group and permission
    // bits; on Windows its archive, hidden, system and not-indexed attributes, in mode.
    quint32 owner = 0;
    quint32 group = 0;
    quint32 mode = 0;
};

// Nanoseconds since 1970 of a time given in units of unitNs since then, held to qint64's
// range (until the year 2262) rather than overflowing: a file a tool dated later counts as
// the last time that fits.
qint64 nanoseconds(qint64 units, qint64 unitNs, qint64 extraNs = 0);

// The status of the file at the path, following links, or of an open file.
Failure statusAt(const QString& path, Status& status);
Failure statusOf(const File& file, Status& status);

// The real path of the folder that holds the name, as the system resolves it, links on the
// way and ".." after them; empty when the folder is missing.
QString realFolder(const QString& path);
// The text of the link at the path, as it stands; empty when no link is there.
QString linkText(const QString& path);
// Whether a link may be followed: in a folder that other users may write to, only one that
// the user or the folder's owner made, as the kernel's protected_symlinks has it. Fails with
// kCodes.denied.
Failure mayFollow(const QString& link);

// Opens the file for reading under the shared lock: Held while another program writes it;
// a folder at the path is NotFound.
Failure openShared(const QString& path, File& file);
// Opens the file to write it, in place or by a rename over it. On Windows the open is the
// exclusive lock itself, Held while another program has the file open, which lets no other
// handle read or write the file but does let it be renamed over.
Failure openForReplace(const QString& path, File& file);
// Takes the exclusive lock on a file opened for a replace: Held while another copy reads or
// writes it. On Windows the open took it already.
Failure lockExclusive(const File& file);
// Creates a file that must be new, writable through the handle, with the usual permissions
// of a new file; with like, private at first and then with what like keeps, so that it is
// never open to more users than like is. Whatever is at the path, a link included, makes it
// Taken; a link is never followed.
Failure createNew(const QString& path, const Status* like, File& file);
// Creates a file as createNew does that only the user may read or write: mode 0600 where the
// file system keeps permissions, on Windows an ACL that lets in the user alone.
Failure createPrivate(const QString& path, File& file);

// Reads up to size bytes into data, from the file's position; read is 0 at its end.
Failure readSome(const File& file, char* data, qsizetype size, qsizetype& read);
// Opens a second handle for reading the file that file holds locked for a replace, past our
// own lock, or gives file itself, at its start, where the lock is the handle.
Failure openHeldForReading(const QString& path, const File& file, File& reader, const File*& use);
Failure writeAll(const File& file, const QByteArray& bytes);
// Makes what was written reach the disk.
Failure sync(const File& file);
// Writes the bytes over the file's own from its start, ends it after them, and brings
// them to the disk.
Failure rewrite(const File& file, const QByteArray& bytes);
// Removes the file, which must not be open.
Failure removeFile(const QString& path);

// Gives the file at from a second name, a hard link, which must be free.
Failure link(const QString& from, const QString& to);
// Renames the file at from to a name that must be free, durably.
Failure renameToFreeName(const QString& from, const QString& to);
// Renames the file at from over the file at to, which held holds locked, durably. Where the
// system can, the lock lasts until the new file is in place; where it cannot, held is
// closed first, as an open file cannot be replaced there. A failure with held closed leaves
// the file unlocked: trying the rename again could replace a file that another copy saved
// meanwhile unseen, so the caller starts again from the lock.
Failure replace(const QString& from, const QString& to, File& held);

// Makes the folder, readable by its owner only on POSIX; Taken when it is there.
Failure makeFolder(const QString& path);

// The one seam of the file access: its pause between two tries of a held file (50 ms of
// sleep) and its two renames are the system's own, unless a Seam is in place for its life.
// Tests put one in place to count or act at the pauses, and to bring about renames that
// meet a held file, which a rename on Linux never reports. An empty member keeps the
// system's own. Put one in place only while no file access runs.
class Seam {
public:
    struct Steps {
        std::function<void()> pause = {};
        std::function<Failure(const QString& from, const QString& to)> renameToFreeName = {};
        std::function<Failure(const QString& from, const QString& to, File& held)> replace = {};
    };
    explicit Seam(Steps steps);
    Seam(const Seam&) = delete;
    Seam& operator=(const Seam&) = delete;
    ~Seam();

    static const Steps& steps();

private:
    Steps previous_;
};

} // namespace pomelk::os
