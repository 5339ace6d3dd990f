#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace pomelk {

// Whole-file access shared with other running copies of the program through the system's
// locks: a reader holds a shared lock, a writer an exclusive one. On Linux they are advisory
// locks (flock); on Windows the file's share modes, which keep every other program out as
// well. Both also work where the folder may not be written, which a lock file beside the
// target would need.

// How long a caller can afford to wait for a file that another program holds for a moment (a
// virus scanner, the search indexer, a backup or synchronising tool, another copy of the
// clock in the middle of its save), as git's lock-file timeout has it. None tries once: the
// GUI thread outside start-up, the close and the session's end, whose timer brings the next
// try. Brief tries again after each of up to kHeldFilePauses pauses of 50 ms, about a second,
// shared by all the steps of one read or write.
enum class HeldFileWait { None, Brief };
inline constexpr int kHeldFilePauses = 20;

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

// The stamp of the regular file at the path, or of the one a link there names; none when no
// such file is there (nothing at the name, or a folder).
std::optional<FileStamp> fileStamp(const QString& path);

// All bytes of the file at the path, read under a shared lock, and the stamp of the file they
// came from; none when no file is there (nothing at the name, or a folder). Throws EFOpenError
// when the file cannot be opened or read, EFileTooLarge, one of them, when it holds more than
// maxBytes, which are then never read, and EFileHeld, another, when another copy is writing
// it for longer than the wait.
std::optional<QByteArray> readWholeFile(const QString& path, qsizetype maxBytes,
                                        FileStamp* stamp = nullptr,
                                        HeldFileWait wait = HeldFileWait::Brief);

// The file that writeWholeFile is about to write, looked at while writeWholeFile holds its
// exclusive lock: no other copy of the program reads, writes or replaces it meanwhile.
class LockedFile {
public:
    // What the system's half of the file access knows of the file it holds locked.
    struct Native;
    LockedFile(QString errorPath, const Native& native);

    const FileStamp& stamp() const { return stamp_; }
    // All its bytes. Throws EFOpenError.
    QByteArray read() const;
    // Gives the file's present text a second name beside it: a hard link where the file is to
    // be replaced by a rename and the file system has them, otherwise a copy that appears
    // under the new name only once it is complete and on the disk. False when the name is
    // taken; a name is never replaced. Throws EFCreateError naming the file, EFOpenError when
    // the text for the copy cannot be read, and EWriteError when the copy cannot be written.
    bool keepAs(const QString& newPath) const;

private:
    QString errorPath_;
    const Native& native_;
    FileStamp stamp_;
};

// Called by writeWholeFile with the file it is about to write, once no other copy can touch
// it: false leaves the file as it is, and so does what it throws, which ends the write.
using BeforeReplace = std::function<bool(const LockedFile&)>;

// Writes the bytes as the file's whole content, as careful editors do, so that a crash at
// any moment leaves the old text or the new one whole:
// - a file of one name goes to a new file in the same folder, which reaches the disk and is
//   renamed over it; the new file takes the old one's permissions and group, and owner where
//   it can, and is the user's alone until then;
// - a file of more than one name (a hard link in a backup or synchronising folder) is
//   rewritten in place, so that every name shows the new text, after the bytes have reached
//   a private copy beside it, removed again once the file is on the disk;
// - a link is followed as the system follows it, as editors do: the file it names is
//   written, or made when missing, and the link stays. A link whose target's folder is
//   missing fails the create, and so does one in a folder that other users may write to
//   that neither the user nor the folder's owner made.
// A file that another copy puts at the path meanwhile is never written over unseen:
// beforeReplace sees it first, also when a replace that had to let go of the lock starts
// again. Every retry ends at the wait or after a few tries.
// Throws EFCreateError when the file cannot be replaced: the folder is not writable, the file
// is read-only (no write permission for anyone, which holds for root too; on Windows the
// read-only attribute), the path names a folder, or another copy is reading or writing the
// file for longer than the wait. Throws EWriteError when writing the bytes fails part way.
// On failure the old file is unchanged and nothing is left behind, but for a rewrite in place
// cut short, which leaves the private copy. Gives the stamp of the file written; none when
// beforeReplace left the file as it is.
std::optional<FileStamp> writeWholeFile(const QString& path, const QByteArray& bytes,
                                        const BeforeReplace& beforeReplace = {},
                                        HeldFileWait wait = HeldFileWait::Brief);

// Writes the bytes to a new file that only the user may read or write (mode 0600 where the
// file system keeps permissions, on Windows an ACL that lets in the user alone), which
// appears complete under the first free one of the names that nameFor gives for 1 to names.
// A name that anything holds, a link included, is passed over; a link is never followed.
// Gives the name written. Throws EFCreateError naming the last name when none is free, and
// the errors of writeWholeFile.
QString writeNewPrivateFile(const std::function<QString(int)>& nameFor, int names,
                            const QByteArray& bytes);

// Makes the folder, and the folders above it, when it is not there yet: on Linux readable by
// its owner only; on Windows with the permissions it inherits from the folder above, which in
// the user's profile are the user's own. Throws EFCreateError naming the folder.
void makeOwnFolder(const QString& path);

} // namespace pomelk
