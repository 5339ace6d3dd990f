// The steps of reading, locking and replacing a file, written once for both systems over the
// system's own calls (FileAccessSystem.h).
#include "FileAccess.h"

#include "Errors.h"
#include "FileAccessSystem.h"
#include "HeldFilePause.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <utility>

namespace pomelk {

using os::Failure;

namespace {

// The pauses that one file operation may still take for a file that another program holds:
// the caller's wait, shared by every step of the operation, so that the whole of it waits
// about a second at most.
class Patience {
public:
    explicit Patience(HeldFileWait wait) : left_(wait == HeldFileWait::Brief ? kHeldFilePauses : 0) {}

    // Pauses once; false, without a pause, when the wait is used up.
    bool pause() {
        if (left_ == 0)
            return false;
        --left_;
        HeldFilePause::pause();
        return true;
    }

private:
    int left_;
};

// Takes the step again while it fails because another program holds the file, with a pause
// before each new try, as long as the caller can wait; gives the last try's failure.
template <typename Step> Failure patiently(Patience& patience, Step step) {
    for (;;) {
        const Failure failure = step();
        if (failure.kind != Failure::Held || !patience.pause())
            return failure;
    }
}

// How often a step that met another copy's work (a name taken, a file renamed over the one
// locked) is tried again at once, and how many links are followed to a file: far beyond what
// happens, and an end to what a hostile or broken folder would make endless.
constexpr int kMaxRounds = 8;
constexpr int kMaxTempNames = 100;
constexpr int kMaxLinks = 40;

EFCreateError createError(const QString& errorPath, const Failure& failure) {
    return EFCreateError(errorPath, os::failureText(failure));
}

} // namespace

// The file held locked for a replace.
struct LockedFile::Native {
    QString path;
    const os::File& file;
    os::Status status;
    Patience& patience;
};

namespace {

// A new file beside the target, removed again unless it was renamed into place.
class TempFile {
public:
    enum Access { Usual, Private };

    TempFile(const QString& target, const os::Status* like, const QString& errorPath,
             Access access = Usual)
        : errorPath_(errorPath) {
        const QFileInfo info(target);
        Failure failure;
        for (int tries = 0; tries < kMaxTempNames; ++tries) {
            path_ = info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.' +
                    QString::number(QRandomGenerator::global()->generate(), 36) +
                    QStringLiteral(".tmp");
            failure = access == Private ? os::createPrivate(path_, file_)
                                        : os::createNew(path_, like, file_);
            if (!failure)
                return;
            if (failure.kind != Failure::Taken)
                break;
        }
        path_.clear();
        throw createError(errorPath, failure);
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
                    const QString& errorPath, Patience& patience) {
    bool found = false;
    const Failure failure = patiently(patience, [&]() -> Failure {
        for (int round = 0; round < kMaxRounds; ++round) {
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
        // Replaced again and again under our hands: as good as held.
        file.reset();
        return os::heldFailure();
    });
    if (failure)
        throw createError(errorPath, failure);
    return found;
}

// The file that a write to the path writes: the path itself, or where it is a link, the file
// that the link names, followed through links to links, whether that file is there or not.
// Relative links name a file beside the link.
QString writtenFile(const QString& path) {
    QString file = path;
    for (int links = 0; links < kMaxLinks; ++links) {
        const QFileInfo info(file);
        if (!info.isSymbolicLink())
            return file;
        file = info.symLinkTarget();
    }
    // A loop of links: the open fails on it, as on any path the system refuses.
    return file;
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
    Patience patience(wait);
    if (const Failure failure =
            patiently(patience, [&] { return os::openShared(path, file); })) {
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
    const Failure moved = patiently(
        native_.patience, [&] { return os::RenameSteps::toFreeName(temp.path(), newPath); });
    if (moved.kind == Failure::Taken)
        return false;
    if (moved)
        throw createError(errorPath_, moved);
    temp.keep();
    return true;
}

FileStamp writeWholeFile(const QString& path, const QByteArray& bytes,
                         const BeforeReplace& beforeReplace, HeldFileWait wait) {
    const QString target = writtenFile(path);
    Patience patience(wait);

    for (int round = 1;; ++round) {
        // Held until the new file is in place: a copy that is reading or writing the file
        // keeps us out, and one that opens it meanwhile finds our lock.
        os::File old;
        os::Status oldStatus;
        const bool replacing = lockForReplace(old, oldStatus, target, path, patience);
        if (replacing && beforeReplace) {
            const LockedFile::Native native{target, old, oldStatus, patience};
            beforeReplace(LockedFile(path, native));
        }

        TempFile temp(target, replacing ? &oldStatus : nullptr, path);
        const os::Status written = temp.write(bytes);
        Failure failure;
        if (replacing) {
            // Tried again only while the lock lasts.
            do {
                failure = os::RenameSteps::replace(temp.path(), target, old);
            } while (failure.kind == Failure::Held && old.valid() && patience.pause());
            // The lock was let go: another copy may have saved meanwhile, so the next try
            // starts again from the lock and the look at the file.
            if (failure.kind == Failure::Held && !old.valid() && patience.pause())
                continue;
        } else {
            failure = patiently(patience,
                                [&] { return os::RenameSteps::toFreeName(temp.path(), target); });
            // Another copy has made the file meanwhile: it is looked at, locked, first.
            if (failure.kind == Failure::Taken && round < kMaxRounds)
                continue;
        }
        if (failure)
            throw createError(path, failure);
        temp.keep();
        return written.stamp;
    }
}

QString writeNewPrivateFile(const std::function<QString(int)>& nameFor, int names,
                            const QByteArray& bytes, HeldFileWait wait) {
    Patience patience(wait);
    const QString first = nameFor(1);
    TempFile temp(first, nullptr, first, TempFile::Private);
    temp.write(bytes);
    QString name;
    Failure failure;
    for (int n = 1; n <= names; ++n) {
        name = nameFor(n);
        failure =
            patiently(patience, [&] { return os::RenameSteps::toFreeName(temp.path(), name); });
        if (!failure) {
            temp.keep();
            return name;
        }
        if (failure.kind != Failure::Taken)
            break;
    }
    throw createError(name, failure);
}

void makeOwnFolder(const QString& path) {
    if (QFileInfo(path).isDir())
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (const Failure failure = os::makeFolder(path); failure && failure.kind != Failure::Taken)
        throw createError(path, failure);
}

namespace os {

namespace {

RenameSteps::ToFreeName& toFreeNameStep() {
    static RenameSteps::ToFreeName step = renameToFreeName;
    return step;
}

RenameSteps::Replace& replaceStep() {
    static RenameSteps::Replace step = os::replace;
    return step;
}

} // namespace

RenameSteps::RenameSteps(ToFreeName toFreeName, Replace replace)
    : previousToFreeName_(std::exchange(toFreeNameStep(), std::move(toFreeName))),
      previousReplace_(std::exchange(replaceStep(), std::move(replace))) {}

RenameSteps::~RenameSteps() {
    toFreeNameStep() = std::move(previousToFreeName_);
    replaceStep() = std::move(previousReplace_);
}

Failure RenameSteps::toFreeName(const QString& from, const QString& to) {
    return toFreeNameStep()(from, to);
}

Failure RenameSteps::replace(const QString& from, const QString& to, File& held) {
    return replaceStep()(from, to, held);
}

} // namespace os

} // namespace pomelk
