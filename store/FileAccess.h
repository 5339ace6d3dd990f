#pragma once

#include "HeldFilePause.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace pomelk {

// Whole-file access shared with other running copies of the program through the system's
// locks: a reader holds a shared lock, a writer an exclusive one. On Linux they are advisory
// locks (flock); on Windows the file's share modes, which keep every other program out as
// well. A file that another copy or another program holds is waited for about a second
// (HeldFilePause.h): long enough for another copy's save or a virus scanner's look.

// True when a regular file, or a link to one, is at the path; a folder counts as none.
bool fileExists(const QString& path);

// What tells one version of a file from another without reading it: a replaced file is a
// new inode, and writing in place changes the modification time or the size. On Windows the
// device is the volume's serial number and the inode the file index.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0; // since 1970
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file at the path, following links; none when there is none.
std::optional<FileStamp> fileStamp(const QString& path);

// All bytes of the file, read under a shared lock, and the stamp of the file they came from.
// Throws EFOpenError when the file cannot be opened or read, and EFileHeld, one of them, when
// another copy is writing it for longer than the wait.
QByteArray readWholeFile(const QString& path, FileStamp* stamp = nullptr,
                         HeldFileWait wait = HeldFileWait::Brief);

// The file that writeWholeFile is about to replace, looked at while writeWholeFile holds its
// exclusive lock: no other copy of the program reads, writes or replaces it meanwhile.
class LockedFile {
public:
    // What the system's half of the file access knows of the file it holds locked.
    struct Native;
    LockedFile(QString errorPath, const Native& native);

    const FileStamp& stamp() const { return stamp_; }
    // All its bytes. Throws EFOpenError.
    QByteArray read() const;
    // Gives the file a second name beside it: a hard link, or where the file system refuses
    // hard links (FAT, exFAT), a copy that appears under the new name only once it is
    // complete and on the disk. False when the name is taken; a name is never replaced.
    // Throws EFCreateError naming the file, and EWriteError when the copy cannot be written.
    bool keepAs(const QString& newPath) const;

private:
    QString errorPath_;
    const Native& native_;
    FileStamp stamp_;
};

// Called by writeWholeFile with the file it is about to replace, once no other copy can touch
// it; what it throws ends the write, which then leaves the file as it was.
using BeforeReplace = std::function<void(const LockedFile&)>;

// Replaces the file with the bytes, or creates it. The bytes go to a new file in the same
// folder, reach the disk and are then renamed over the old file, so the old file stays whole
// until the new one is complete; the new file takes the old one's permissions where the file
// system keeps any. A link is followed, as editors do: the file it names is replaced, or
// made when missing, and the link stays; a link whose target's folder is missing fails the
// create. A file that another copy puts at the path meanwhile is never replaced unseen:
// beforeReplace sees it first, also when a replace that had to let go of the lock starts
// again. Every retry ends at the wait or after a few tries.
// Throws EFCreateError when the file cannot be replaced: the folder is not writable, the file
// is read-only (no write permission for anyone, which holds for root too; on Windows the
// read-only attribute), the path names a folder, or another copy is reading or writing the
// file for longer than the wait. Throws EWriteError when writing the bytes fails part way. On
// failure the old file is unchanged and nothing is left behind. Gives the stamp of the file
// written.
FileStamp writeWholeFile(const QString& path, const QByteArray& bytes,
                         const BeforeReplace& beforeReplace = {},
                         HeldFileWait wait = HeldFileWait::Brief);

// Writes the bytes to a new file that only the user may read or write (mode 0600 where the
// file system keeps permissions, on Windows an ACL that lets in the user alone), which
// appears complete under the first free one of the names that nameFor gives for 1 to names.
// A name that anything holds, a link included, is passed over; a link is never followed.
// Gives the name written. Throws EFCreateError naming the last name when none is free, and
// the errors of writeWholeFile.
QString writeNewPrivateFile(const std::function<QString(int)>& nameFor, int names,
                            const QByteArray& bytes, HeldFileWait wait = HeldFileWait::Brief);

// Makes the folder, and the folders above it, when it is not there yet: on Linux readable by
// its owner only; on Windows with the permissions it inherits from the folder above, which in
// the user's profile are the user's own. Throws EFCreateError naming the folder.
void makeOwnFolder(const QString& path);

} // namespace pomelk
