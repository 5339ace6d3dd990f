// The steps of reading, locking and writing a file, written once for both systems over the
// system's own calls (FileAccessSystem.h).
#include "FileAccess.h"

#include "Errors.h"
#include "FileAccessSystem.h"
#include "FileErrorCause.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <QtNumeric>
#include <algorithm>
#include <limits>
#include <utility>

namespace pomelk {

using os::Failure;

namespace {

// A rename that met another copy's work (the file it locked replaced under its hands, a free
// name taken once it was looked at) starts again a few times; far beyond what happens, and an
// end to what a hostile or broken folder would make endless.
constexpr int kMaxRestarts = 8;
// Random names tried for a new file beside the target.
constexpr int kMaxTempNames = 100;
// Links followed to a file, as the kernel's own bound.
constexpr int kMaxLinks = 40;
// What a read of a file the program replaces takes: the file is the program's own.
constexpr qsizetype kAnySize = std::numeric_limits<qsizetype>::max() - 1;

// Whether the failure may pass in a moment: worth a pause and another try.
bool mayPass(const Failure& failure) {
    return failure.kind == Failure::Held || failure.kind == Failure::MaybeHeld;
}

EFCreateError createError(const QString& errorPath, const Failure& failure) {
    return EFCreateError(errorPath, fileErrorText(failure.code));
}

// The pauses that one read or write may still take for a file that another program holds:
// the caller's wait, shared by every step, so that the whole of it waits about a second at
// most.
class Patience {
public:
    explicit Patience(HeldFileWait wait)
        : left_(wait == HeldFileWait::Brief ? kHeldFilePauses : 0) {}

    // Pauses once; false, without a pause, when the wait is used up.
    bool pause() {
        if (left_ == 0)
            return false;
        --left_;
        os::Seam::steps().pause();
        return true;
    }

    // Takes the step again while its failure may pass, with a pause before each new try, as
    // long as the wait lasts; gives the last try's failure.
    template <typename Step> Failure retry(Step step) {
        for (;;) {
            const Failure failure = step();
            if (!mayPass(failure) || !pause())
                return failure;
        }
    }

private:
    int left_;
};

// All the file's bytes from its position; more than maxBytes (a file that grew meanwhile)
// make it too large. Throws EFileTooLarge and EFOpenError naming errorPath.
QByteArray readAll(const os::File& file, qsizetype expected, qsizetype maxBytes,
                   const QString& errorPath) {
    QByteArray bytes(std::min(expected, maxBytes) + 1, Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        if (size == bytes.size()) {
            if (size > maxBytes)
                throw EFileTooLarge(errorPath);
            bytes.resize(size + std::min(size, maxBytes + 1 - size));
        }
        qsizetype read = 0;
        if (const Failure failure =
                os::readSome(file, bytes.data() + size, bytes.size() - size, read))
            throw EFOpenError(errorPath, fileErrorText(failure.code));
        if (read == 0) {
            bytes.truncate(size);
            return bytes;
        }
        size += read;
    }
}

} // namespace

// The file held locked for a write.
struct LockedFile::Native {
    QString path;
    const os::File& file;
    os::Status status;
    Patience& patience;
    bool inPlace; // rewritten in place rather than replaced by a rename
};

namespace {

// A new file beside the target, removed again unless it was renamed into place or kept.
class TempFile {
public:
    // A private file is the user's alone; any other takes what like keeps, or the usual
    // permissions of a new file without one.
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
            if (failure.kind != Failure::Taken)
                break;
        }
        if (!failure)
            return;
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

    const QString& path() const { return path_; }
    void keep() { path_.clear(); }

    // Gives the file the name, which must be free, durably, and keeps it; Taken when another
    // file has the name.
    Failure moveTo(const QString& name, Patience& patience) {
        const Failure failure =
            patience.retry([&] { return os::Seam::steps().renameToFreeName(path_, name); });
        if (!failure)
            keep();
        return failure;
    }

    // Writes the bytes, brings them to the disk and closes the file. Throws EWriteError.
    os::Status write(const QByteArray& bytes) {
        os::Status written;
        Failure failure;
        if ((failure = os::writeAll(file_, bytes)) || (failure = os::sync(file_)) ||
            (failure = os::statusOf(file_, written)) || (failure = file_.close()))
            throw EWriteError(errorPath_, fileErrorText(failure.code));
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

// The file at the path, locked exclusively for a write, once it is certain that the file
// locked is still the one at the path (another program may have renamed a new one over it
// between our open and our lock). False when there is no file.
bool lockForReplace(os::File& file, os::Status& status, const QString& path,
                    const QString& errorPath, Patience& patience) {
    bool found = false;
    const Failure failure = patience.retry([&]() -> Failure {
        for (int round = 0; round < kMaxRestarts; ++round) {
            if (const Failure opened = os::openForReplace(path, file))
                return opened.kind == Failure::NotFound ? Failure{} : opened;
            if (const Failure known = os::statusOf(file, status))
                throw createError(errorPath, known);
            if (!status.regular)
                throw createError(errorPath, {Failure::Other, os::kCodes.notAFile});
            // Root, or an administrator, may write anything, but a file made read-only for
            // everyone is the user's "do not touch".
            if (status.readOnly)
                throw createError(errorPath, {Failure::Other, os::kCodes.denied});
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
        return {Failure::Held, os::kCodes.held};
    });
    if (failure)
        throw createError(errorPath, failure);
    return found;
}

// The file that a write to the path writes: the path itself, or where it is a link, the file
// that the link names, followed through links to links, whether that file is there or not.
// Each link is read against the real path of its folder, as the system reads it, so that a
// ".." in it climbs out of the folder the link really stands in. Throws EFCreateError naming
// the path for a link that may not be followed.
QString writtenFile(const QString& path) {
    QString file = path;
    for (int links = 0; links < kMaxLinks; ++links) {
        const QString folder = os::realFolder(file);
        // A missing folder: the open fails on the path, as it should.
        if (folder.isEmpty())
            return file;
        file = folder + u'/' + file.sliced(file.lastIndexOf(u'/') + 1);
        const QString text = os::linkText(file);
        if (text.isEmpty())
            return file;
        if (const Failure refused = os::mayFollow(file))
            throw createError(path, refused);
        file = QDir::isAbsolutePath(text) ? text : folder + u'/' + text;
    }
    // A loop of links: the open fails on it, as on any path the system refuses.
    return file;
}

// A file of more than one name keeps them all: the bytes go over its own, once they have
// reached a private copy beside it, which a rewrite cut short leaves for the user.
FileStamp rewriteInPlace(const os::File& file, const QString& target, const QByteArray& bytes,
                         const QString& errorPath) {
    TempFile copy(target, nullptr, errorPath, TempFile::Private);
    copy.write(bytes);
    os::Status written;
    Failure failure = os::rewrite(file, bytes);
    if (!failure)
        failure = os::statusOf(file, written);
    if (failure) {
        copy.keep();
        throw EWriteError(errorPath, fileErrorText(failure.code));
    }
    return written.stamp;
}

} // namespace

std::optional<FileStamp> fileStamp(const QString& path) {
    os::Status status;
    if (os::statusAt(path, status) || !status.regular)
        return std::nullopt;
    return status.stamp;
}

std::optional<QByteArray> readWholeFile(const QString& path, qsizetype maxBytes, FileStamp* stamp,
                                        HeldFileWait wait) {
    os::File file;
    Patience patience(wait);
    const Failure opened = patience.retry([&] { return os::openShared(path, file); });
    if (opened.kind == Failure::NotFound)
        return std::nullopt;
    if (opened.kind == Failure::Held)
        throw EFileHeld(path, fileErrorText(opened.code));
    if (opened)
        throw EFOpenError(path, fileErrorText(opened.code));
    os::Status status;
    if (const Failure failure = os::statusOf(file, status))
        throw EFOpenError(path, fileErrorText(failure.code));
    if (!status.regular)
        return std::nullopt;
    if (status.stamp.size > maxBytes)
        throw EFileTooLarge(path);
    if (stamp != nullptr)
        *stamp = status.stamp;
    return readAll(file, status.stamp.size, maxBytes, path);
}

LockedFile::LockedFile(QString errorPath, const Native& native)
    : errorPath_(std::move(errorPath)), native_(native), stamp_(native.status.stamp) {}

QByteArray LockedFile::read() const {
    os::File reader;
    const os::File* use = nullptr;
    if (const Failure failure = os::openHeldForReading(native_.path, native_.file, reader, use))
        throw EFOpenError(errorPath_, fileErrorText(failure.code));
    return readAll(*use, stamp_.size, kAnySize, errorPath_);
}

bool LockedFile::keepAs(const QString& newPath) const {
    // A link to a file that is then rewritten in place would show the new text too.
    if (!native_.inPlace) {
        const Failure linked = os::link(native_.path, newPath);
        if (!linked)
            return true;
        if (linked.kind == Failure::Taken)
            return false;
        if (linked.kind != Failure::NoLinks)
            throw createError(errorPath_, linked);
    }
    TempFile temp(newPath, &native_.status, errorPath_);
    temp.write(read());
    const Failure moved = temp.moveTo(newPath, native_.patience);
    if (moved && moved.kind != Failure::Taken)
        throw createError(errorPath_, moved);
    return !moved;
}

std::optional<FileStamp> writeWholeFile(const QString& path, const QByteArray& bytes,
                                        const BeforeReplace& beforeReplace, HeldFileWait wait) {
    const QString target = writtenFile(path);
    Patience patience(wait);
    const os::Seam::Steps& steps = os::Seam::steps();

    for (int round = 1;; ++round) {
        // Held until the new file is in place: a copy that is reading or writing the file
        // keeps us out, and one that opens it meanwhile finds our lock.
        os::File old;
        os::Status oldStatus;
        const bool replacing = lockForReplace(old, oldStatus, target, path, patience);
        const bool inPlace = replacing && oldStatus.links > 1;
        if (replacing && beforeReplace) {
            const LockedFile::Native native{target, old, oldStatus, patience, inPlace};
            if (!beforeReplace(LockedFile(path, native)))
                return std::nullopt;
        }
        if (inPlace)
            return rewriteInPlace(old, target, bytes, path);

        TempFile temp(target, replacing ? &oldStatus : nullptr, path);
        const os::Status written = temp.write(bytes);
        Failure failure;
        if (replacing) {
            // Tried again only while the lock lasts.
            do {
                failure = steps.replace(temp.path(), target, old);
            } while (mayPass(failure) && old.valid() && patience.pause());
            // The lock was let go: another copy may have saved meanwhile, so the next try
            // starts again from the lock and the look at the file.
            if (mayPass(failure) && !old.valid() && patience.pause())
                continue;
        } else {
            failure = patience.retry([&] { return steps.renameToFreeName(temp.path(), target); });
            // Another copy has made the file meanwhile: it is looked at, locked, first.
            if (failure.kind == Failure::Taken && round < kMaxRestarts)
                continue;
        }
        if (failure)
            throw createError(path, failure);
        temp.keep();
        return written.stamp;
    }
}

QString writeNewPrivateFile(const std::function<QString(int)>& nameFor, int names,
                            const QByteArray& bytes) {
    Patience patience(HeldFileWait::Brief);
    const QString first = nameFor(1);
    TempFile temp(first, nullptr, first, TempFile::Private);
    temp.write(bytes);
    QString name;
    Failure failure;
    for (int n = 1; n <= names; ++n) {
        name = nameFor(n);
        if (!(failure = temp.moveTo(name, patience)))
            return name;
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

qint64 nanoseconds(qint64 units, qint64 unitNs, qint64 extraNs) {
    qint64 ns = 0;
    if (qMulOverflow(units, unitNs, &ns) || qAddOverflow(ns, extraNs, &ns))
        return units < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return ns;
}

namespace {

Seam::Steps& current() {
    static Seam::Steps steps{[] { QThread::msleep(50); }, renameToFreeName, replace};
    return steps;
}

} // namespace

Seam::Seam(Steps steps) : previous_(current()) {
    if (!steps.pause)
        steps.pause = previous_.pause;
    if (!steps.renameToFreeName)
        steps.renameToFreeName = previous_.renameToFreeName;
    if (!steps.replace)
        steps.replace = previous_.replace;
    current() = std::move(steps);
}

Seam::~Seam() {
    current() = std::move(previous_);
}

const Seam::Steps& Seam::steps() {
    return current();
}

} // namespace os

} // namespace pomelk
