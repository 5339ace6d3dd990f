// The steps of reading, locking and replacing a file, written once for both systems over the
// system's own calls (FileAccessSystem.h).
#include "FileAccess.h"

#include "Errors.h"
#include "FileAccessSystem.h"
#include "HeldFilePause.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace pomelk {

using os::Failure;

// The file held locked for a replace.
struct LockedFile::Native {
    QString path;
    const os::File& file;
    os::Status status;
    HeldFileWait wait;
};

namespace {

// Takes the step again while it fails because another program holds the file, with a pause
// before each new try, as long as the caller can wait; gives the last try's failure.
template <typename Step> Failure patiently(HeldFileWait wait, Step step) {
    const int maxPauses = wait == HeldFileWait::Brief ? kHeldFilePauses : 0;
    for (int pauses = 0;; ++pauses) {
        const Failure failure = step();
        if (failure.kind != Failure::Held || pauses == maxPauses)
            return failure;
        HeldFilePause::pause();
    }
}

EFCreateError createError(const QString& errorPath, const Failure& failure) {
    return EFCreateError(errorPath, os::failureText(failure));
}

// A new file beside the target, removed again unless it was renamed into place.
class TempFile {
public:
    TempFile(const QString& target, const os::Status* like, const QString& errorPath)
        : errorPath_(errorPath) {
        const QFileInfo info(target);
        for (;;) {
            path_ = info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.' +
                    QString::number(QRandomGenerator::global()->generate(), 36) +
                    QStringLiteral(".tmp");
            const Failure failure = os::createNew(path_, like, file_);
            if (!failure)
                return;
            if (failure.kind != Failure::Taken)
                throw createError(errorPath, failure);
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        // A file still open cannot be removed on Windows.
        file_.reset();
        if (!path_.isEmpty())
            os::removeFile(path_);
    }

    os::File& file() { return file_; }
    const QString& path() const { return path_; }
    void keep() { path_.clear(); }

    // Writes the bytes, brings them to the disk and closes the file. Throws EWriteError.
    os::Status write(const QByteArray& bytes) {
        os::Status written;
        Failure failure;
        if ((failure = os::writeAll(file_, bytes)) || (failure = os::sync(file_)) ||
            (failure = os::statusOf(file_, written)) || (failure = file_.close()))
            throw EWriteError(errorPath_, os::failureText(failure));
        return written;
    }

private:
    QString errorPath_;
    QString path_;
    os::File file_;
};

bool sameFile(const os::Status& a, const os::Status& b) {
    return a.stamp.device == b.stamp.device && a.stamp.inode == b.stamp.inode;
}

// The file at the path, locked exclusively for a replace, once it is certain that the file
// locked is still the one at the path (another program may have renamed a new one over it
// between our open and our lock). False when there is no file.
bool lockForReplace(os::File& file, os::Status& status, const QString& path,
                    const QString& errorPath, HeldFileWait wait) {
    bool found = false;
    const Failure failure = patiently(wait, [&]() -> Failure {
        for (;;) {
            if (const Failure opened = os::openForReplace(path, file)) {
                return opened.kind == Failure::NotFound ? Failure{} : opened;
            }
            if (const Failure known = os::statusOf(file, status))
                throw createError(errorPath, known);
            if (!status.regular)
                throw createError(errorPath, os::notAFileFailure());
            // Root, or an administrator, may write anything, but a file made read-only for
            // everyone is the user's "do not touch".
            if (status.readOnly)
                throw createError(errorPath, os::readOnlyFailure());
            if (const Failure locked = os::lockExclusive(file))
                return locked;
            os::Status atPath;
            const Failure looked = os::statusAt(path, atPath);
            if (!looked && sameFile(atPath, status)) {
                found = true;
                return {};
            }
            if (looked && looked.kind != Failure::NotFound)
                throw createError(errorPath, looked);
        }
    });
    if (failure)
        throw createError(errorPath, failure);
    return found;
}

} // namespace

bool fileExists(const QString& path) {
    os::Status status;
    return !os::statusAt(path, status) && status.regular;
}

std::optional<FileStamp> fileStamp(const QString& path) {
    os::Status status;
    if (os::statusAt(path, status) || !status.regular)
        return std::nullopt;
    return status.stamp;
}

QByteArray readWholeFile(const QString& path, FileStamp* stamp, HeldFileWait wait) {
    os::File file;
    if (const Failure failure = patiently(wait, [&] { return os::openShared(path, file); })) {
        if (failure.kind == Failure::Held)
            throw EFileHeld(path, os::failureText(failure));
        throw EFOpenError(path, os::failureText(failure));
    }
    os::Status status;
    const bool known = !os::statusOf(file, status);
    if (stamp != nullptr)
        *stamp = known ? status.stamp : FileStamp{};
    QByteArray bytes;
    if (const Failure failure = os::readAll(file, known ? status.stamp.size : 0, bytes))
        throw EFOpenError(path, os::failureText(failure));
    return bytes;
}

LockedFile::LockedFile(QString errorPath, const Native& native)
    : errorPath_(std::move(errorPath)), native_(native), stamp_(native.status.stamp) {}

QByteArray LockedFile::read() const {
    QByteArray bytes;
    if (const Failure failure = os::readHeld(native_.path, native_.file, stamp_.size, bytes))
        throw EFOpenError(errorPath_, os::failureText(failure));
    return bytes;
}

bool LockedFile::keepAs(const QString& newPath) const {
    const Failure linked = os::link(native_.path, newPath);
    if (!linked)
        return true;
    if (linked.kind == Failure::Taken)
        return false;
    if (linked.kind != Failure::NoLinks)
        throw createError(errorPath_, linked);

    QByteArray bytes;
    if (const Failure failure = os::readHeld(native_.path, native_.file, stamp_.size, bytes))
        throw createError(errorPath_, failure);
    TempFile temp(newPath, &native_.status, errorPath_);
    temp.write(bytes);
    const Failure moved =
        patiently(native_.wait, [&] { return os::renameToFreeName(temp.path(), newPath); });
    if (moved.kind == Failure::Taken)
        return false;
    if (moved)
        throw createError(errorPath_, moved);
    temp.keep();
    return true;
}

FileStamp writeWholeFile(const QString& path, const QByteArray& bytes,
                         const BeforeReplace& beforeReplace, HeldFileWait wait) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString target = canonical.isEmpty() ? path : canonical;

    for (;;) {
        // Held until the new file is in place: a copy that is reading or writing the file
        // keeps us out, and one that opens it meanwhile finds our lock.
        os::File old;
        os::Status oldStatus;
        const bool replacing = lockForReplace(old, oldStatus, target, path, wait);
        if (replacing && beforeReplace) {
            const LockedFile::Native native{target, old, oldStatus, wait};
            beforeReplace(LockedFile(path, native));
        }

        TempFile temp(target, replacing ? &oldStatus : nullptr, path);
        const os::Status written = temp.write(bytes);
        if (replacing) {
            if (const Failure failure =
                    patiently(wait, [&] { return os::replace(temp.path(), target, old); }))
                throw createError(path, failure);
        } else if (const Failure failure =
                       patiently(wait, [&] { return os::renameToFreeName(temp.path(), target); })) {
            // Another copy has made the file meanwhile: it is looked at, locked, first.
            if (failure.kind == Failure::Taken)
                continue;
            throw createError(path, failure);
        }
        temp.keep();
        return written.stamp;
    }
}

void makeOwnFolder(const QString& path) {
    if (QFileInfo(path).isDir())
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (const Failure failure = os::makeFolder(path); failure && failure.kind != Failure::Taken)
        throw createError(path, failure);
}

} // namespace pomelk
