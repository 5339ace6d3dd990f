#pragma once

// The system's half of the file access: each call one small step in the system's own terms
// (FileAccessPosix.cpp, FileAccessWindows.cpp), from which FileAccess.cpp builds its reads,
// locks and replaces once for both systems. No step throws or tries again; each says how it
// failed, and the algorithm decides what to do about it.

#include "FileAccess.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace pomelk::os {

// How a call failed: the system's own code (errno, or GetLastError's) and what the file
// access makes of it, which the step that failed decides.
struct Failure {
    enum Kind {
        None,
        NotFound, // nothing at the name, or a folder on the way is missing
        Taken,    // the name is taken
        Held,     // another program holds the file, and may let it go in a moment
        NoLinks,  // the file system gives no file a second name (FAT, exFAT), or not this one
        Other,
    };
    Kind kind = None;
    long code = 0;

    explicit operator bool() const { return kind != None; }
};

// What the error boxes give as the failure's cause: the program's own words for the common
// causes, a file that another program holds among them, the system's for any other.
QString failureText(const Failure& failure);
// The failures that the file access decides on itself: a file made read-only for everyone,
// and something other than a plain file where one is to be replaced.
Failure readOnlyFailure();
Failure notAFileFailure();
// What a lock that another program holds gives.
Failure heldFailure();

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
    // What a new file that stands in for this one takes over: its owner, group and permission
    // bits; on Windows its archive, hidden, system and not-indexed attributes, in mode.
    quint32 owner = 0;
    quint32 group = 0;
    quint32 mode = 0;
};

// The status of the file at the path, following links, or of an open file. On Windows a
// folder cannot be opened so and fails.
Failure statusAt(const QString& path, Status& status);
Failure statusOf(const File& file, Status& status);

// Opens the file for reading under the shared lock: Held while another program writes it.
Failure openShared(const QString& path, File& file);
// Opens the file to replace it. On Windows the open is the exclusive lock itself, Held
// while another program has the file open, which lets no other handle read or write the
// file but does let it be renamed over.
Failure openForReplace(const QString& path, File& file);
// Takes the exclusive lock on a file opened for a replace: Held while another copy reads or
// writes it. On Windows the open took it already.
Failure lockExclusive(const File& file);
// Creates a file that must be new, writable through the handle; with like, it takes over
// what like keeps (permissions that would let more users in than like's never pass). Whatever
// is at the path, a link included, makes it Taken; a link is never followed.
Failure createNew(const QString& path, const Status* like, File& file);
// Creates a file as createNew does that only the user may read or write: mode 0600 where the
// file system keeps permissions, on Windows an ACL that lets in the user alone.
Failure createPrivate(const QString& path, File& file);

// All the file's bytes from its position; the size is only a first guess.
Failure readAll(const File& file, qsizetype expected, QByteArray& bytes);
// All the bytes of the file that file holds locked for a replace, read past our own lock.
Failure readHeld(const QString& path, const File& file, qsizetype expected, QByteArray& bytes);
Failure writeAll(const File& file, const QByteArray& bytes);
// Makes what was written reach the disk.
Failure sync(const File& file);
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

// The renames as the file access calls them: the system's own, unless a RenameSteps puts
// others in place for its life, as the tests do to bring about what a rename on Linux never
// reports, a file that another program holds. Put one in place only while no file access runs.
class RenameSteps {
public:
    using ToFreeName = std::function<Failure(const QString& from, const QString& to)>;
    using Replace = std::function<Failure(const QString& from, const QString& to, File& held)>;
    RenameSteps(ToFreeName toFreeName, Replace replace);
    RenameSteps(const RenameSteps&) = delete;
    RenameSteps& operator=(const RenameSteps&) = delete;
    ~RenameSteps();

    static Failure toFreeName(const QString& from, const QString& to);
    static Failure replace(const QString& from, const QString& to, File& held);

private:
    ToFreeName previousToFreeName_;
    Replace previousReplace_;
};

} // namespace pomelk::os
