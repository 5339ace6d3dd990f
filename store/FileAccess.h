#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace pomelk {

// Whole-file access shared with other running copies of the program through advisory locks:
// a reader holds a shared lock, a writer an exclusive one, and neither waits for the other.

// True when a regular file, or a link to one, is at the path; a folder counts as none.
bool fileExists(const QString& path);

// What tells one version of a file from another without reading it: a replaced file is a
// new inode, and writing in place changes the modification time or the size.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file at the path, following links; none when there is none.
std::optional<FileStamp> fileStamp(const QString& path);

// All bytes of the file, read under a shared lock, and the stamp of the file they came from.
// Throws EFOpenError when the file cannot be opened or read, and when another copy is
// writing it.
QByteArray readWholeFile(const QString& path, FileStamp* stamp = nullptr);

// Replaces the file with the bytes, or creates it. The bytes go to a new file in the same
// folder, reach the disk and are then renamed over the old file, so the old file stays whole
// until the new one is complete; the new file takes the old one's permissions. A link is
// followed and the file it names is replaced.
// Throws EFCreateError when the file cannot be replaced: the folder is not writable, the file
// is read-only (no write permission for anyone, which holds for root too), the path names a
// folder, or another copy is reading or writing the file. Throws EWriteError when writing
// the bytes fails part way. On failure the old file is unchanged and nothing is left behind.
// Gives the stamp of the file written.
FileStamp writeWholeFile(const QString& path, const QByteArray& bytes);

// Gives the file a second name in the same file system without copying it, following a
// link. False when the new name is taken; other failures throw EFCreateError for `path`.
bool linkFile(const QString& path, const QString& newPath);

} // namespace pomelk
