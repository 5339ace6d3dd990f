#include "Errors.h"
#include "FileAccess.h"
#include "WindowsErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <optional>
#include <string>
#include <windows.h>

namespace pomelk {

// The file held open for a replace: no other handle may read, write or delete it meanwhile.
struct LockedFile::Native {
    std::wstring name;
    HANDLE handle;
    BY_HANDLE_FILE_INFORMATION info;
};

namespace {

// A handle closed on every path.
class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { reset(); }

    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    void reset(HANDLE handle = INVALID_HANDLE_VALUE) {
        if (valid())
            ::CloseHandle(handle_);
        handle_ = handle;
    }
    // Closes now, so that a failing close can be seen.
    bool close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return ::CloseHandle(handle) != 0;
    }

private:
    HANDLE handle_;
};

// The path for the system's wide calls, in its own separators.
std::wstring nativeName(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

// A new file that is removed again unless it was moved into place.
class TempFile {
public:
    TempFile(std::wstring name, HANDLE handle) : name_(std::move(name)), handle_(handle) {}
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        // A file still open cannot be deleted.
        handle_.reset();
        if (!name_.empty())
            ::DeleteFileW(name_.c_str());
    }

    Handle& handle() { return handle_; }
    const std::wstring& name() const { return name_; }
    void keep() { name_.clear(); }

private:
    std::wstring name_;
    Handle handle_;
};

qint64 fileTimeNs(const FILETIME& time) {
    // 100-nanosecond intervals.
    return static_cast<qint64>((quint64{time.dwHighDateTime} << 32) | time.dwLowDateTime) * 100;
}

FileStamp stampOf(const BY_HANDLE_FILE_INFORMATION& info) {
    return {info.dwVolumeSerialNumber, (quint64{info.nFileIndexHigh} << 32) | info.nFileIndexLow,
            static_cast<qint64>((quint64{info.nFileSizeHigh} << 32) | info.nFileSizeLow),
            fileTimeNs(info.ftLastWriteTime)};
}

bool isFolder(const BY_HANDLE_FILE_INFORMATION& info) {
    return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The attributes that a new file takes over from the one it stands in for.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                  FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

TempFile createTempBeside(const QString& target, DWORD attributes, const QString& errorPath) {
    const QFileInfo info(target);
    for (;;) {
        std::wstring name = nativeName(
            info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.' +
            QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp"));
        const HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                            CREATE_NEW, attributes, nullptr);
        if (handle != INVALID_HANDLE_VALUE)
            return TempFile(std::move(name), handle);
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            throw EFCreateError(errorPath, windowsErrorText(error));
    }
}

void writeAll(HANDLE handle, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const DWORD chunk = static_cast<DWORD>(std::min<qsizetype>(bytes.size() - done, 1 << 30));
        DWORD written = 0;
        if (!::WriteFile(handle, bytes.constData() + done, chunk, &written, nullptr) ||
            written == 0)
            throw EWriteError();
        done += written;
    }
}

// The rest of the file's bytes from the handle's position; the size is only a first guess,
// as the file may still grow. Gives the error code of a failing read.
DWORD readAll(HANDLE handle, qsizetype expected, QByteArray& bytes) {
    bytes = QByteArray(expected + 1, Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        if (size == bytes.size())
            bytes.resize(size * 2);
        const DWORD chunk = static_cast<DWORD>(std::min<qsizetype>(bytes.size() - size, 1 << 30));
        DWORD n = 0;
        if (!::ReadFile(handle, bytes.data() + size, chunk, &n, nullptr))
            return ::GetLastError();
        if (n == 0) {
            bytes.truncate(size);
            return ERROR_SUCCESS;
        }
        size += n;
    }
}

// The locked file's bytes, read through the lock's own handle: any other handle would meet
// the lock.
DWORD readLocked(const LockedFile::Native& native, QByteArray& bytes) {
    LARGE_INTEGER start{};
    if (!::SetFilePointerEx(native.handle, start, nullptr, FILE_BEGIN))
        return ::GetLastError();
    return readAll(native.handle,
                   static_cast<qsizetype>((quint64{native.info.nFileSizeHigh} << 32) |
                                          native.info.nFileSizeLow),
                   bytes);
}

// The file at the name opened to look at it only, which no lock keeps out; a folder cannot
// be opened so.
std::optional<BY_HANDLE_FILE_INFORMATION> lookAt(const std::wstring& name) {
    const Handle handle(::CreateFileW(name.c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!handle.valid() || !::GetFileInformationByHandle(handle.get(), &info) || isFolder(info))
        return std::nullopt;
    return info;
}

// The file at the name, opened for a replace with no sharing but its own, which is the
// exclusive lock: it fails while another copy reads or writes the file, and keeps them out
// until it is closed. Gives its information, or none when there is no file.
std::optional<BY_HANDLE_FILE_INFORMATION> lockForReplace(Handle& handle, const std::wstring& name,
                                                         const QString& errorPath) {
    // Delete access: a file that may not be deleted cannot be replaced either.
    handle.reset(::CreateFileW(name.c_str(), GENERIC_READ | DELETE, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.valid()) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return std::nullopt;
        throw EFCreateError(errorPath, windowsErrorText(error));
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle.get(), &info))
        throw EFCreateError(errorPath, windowsErrorText(::GetLastError()));
    // The read-only attribute is the user's "do not touch", whatever the account may do.
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0)
        throw EFCreateError(errorPath, windowsErrorText(ERROR_ACCESS_DENIED));
    return info;
}

} // namespace

bool fileExists(const QString& path) {
    return lookAt(nativeName(path)).has_value();
}

std::optional<FileStamp> fileStamp(const QString& path) {
    const auto info = lookAt(nativeName(path));
    if (!info)
        return std::nullopt;
    return stampOf(*info);
}

QByteArray readWholeFile(const QString& path, FileStamp* stamp) {
    // Sharing reading only is the shared lock: other readers may come, no writer.
    const Handle handle(::CreateFileW(nativeName(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!handle.valid())
        throw EFOpenError(path, windowsErrorText(::GetLastError()));
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(handle.get(), &info) != 0;
    if (stamp != nullptr)
        *stamp = known ? stampOf(info) : FileStamp{};
    QByteArray bytes;
    if (const DWORD error = readAll(handle.get(), known ? stampOf(info).size : 0, bytes))
        throw EFOpenError(path, windowsErrorText(error));
    return bytes;
}

LockedFile::LockedFile(QString errorPath, const Native& native)
    : errorPath_(std::move(errorPath)), native_(native), stamp_(stampOf(native.info)) {}

QByteArray LockedFile::read() const {
    QByteArray bytes;
    if (const DWORD error = readLocked(native_, bytes))
        throw EFOpenError(errorPath_, windowsErrorText(error));
    return bytes;
}

bool LockedFile::keepAs(const QString& newPath) const {
    const std::wstring newName = nativeName(newPath);
    if (::CreateHardLinkW(newName.c_str(), native_.name.c_str(), nullptr))
        return true;
    DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        return false;
    // What FAT and exFAT answer, and what a file that has too many links already, or a
    // folder on another volume, gets.
    if (error != ERROR_INVALID_FUNCTION && error != ERROR_NOT_SUPPORTED &&
        error != ERROR_NOT_SAME_DEVICE && error != ERROR_TOO_MANY_LINKS)
        throw EFCreateError(errorPath_, windowsErrorText(error));

    QByteArray bytes;
    if (const DWORD readError = readLocked(native_, bytes))
        throw EFCreateError(errorPath_, windowsErrorText(readError));
    TempFile temp =
        createTempBeside(newPath, native_.info.dwFileAttributes & kKeptAttributes, errorPath_);
    writeAll(temp.handle().get(), bytes);
    if (!::FlushFileBuffers(temp.handle().get()) || !temp.handle().close())
        throw EWriteError();
    // Without replace: the name must be free.
    if (!::MoveFileExW(temp.name().c_str(), newName.c_str(), MOVEFILE_WRITE_THROUGH)) {
        error = ::GetLastError();
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
            return false;
        throw EFCreateError(errorPath_, windowsErrorText(error));
    }
    temp.keep();
    return true;
}

FileStamp writeWholeFile(const QString& path, const QByteArray& bytes,
                         const BeforeReplace& beforeReplace) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString target = canonical.isEmpty() ? path : canonical;
    const std::wstring targetName = nativeName(target);

    for (;;) {
        Handle old;
        const std::optional<BY_HANDLE_FILE_INFORMATION> oldInfo =
            lockForReplace(old, targetName, path);
        if (oldInfo && beforeReplace) {
            const LockedFile::Native native{targetName, old.get(), *oldInfo};
            beforeReplace(LockedFile(path, native));
        }

        TempFile temp = createTempBeside(
            target, oldInfo ? oldInfo->dwFileAttributes & kKeptAttributes : FILE_ATTRIBUTE_NORMAL,
            path);
        writeAll(temp.handle().get(), bytes);
        BY_HANDLE_FILE_INFORMATION written{};
        if (!::FlushFileBuffers(temp.handle().get()) ||
            !::GetFileInformationByHandle(temp.handle().get(), &written) || !temp.handle().close())
            throw EWriteError();
        // A file that is open, even by us, cannot be replaced: the lock ends only now, with the
        // new file complete on the disk, just before the move.
        old.reset();
        if (oldInfo) {
            if (!::MoveFileExW(temp.name().c_str(), targetName.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
                throw EFCreateError(path, windowsErrorText(::GetLastError()));
        } else if (!::MoveFileExW(temp.name().c_str(), targetName.c_str(),
                                  MOVEFILE_WRITE_THROUGH)) {
            const DWORD error = ::GetLastError();
            // Another copy has made the file meanwhile: it is looked at, locked, first.
            if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
                continue;
            throw EFCreateError(path, windowsErrorText(error));
        }
        temp.keep();
        return stampOf(written);
    }
}

void makeOwnFolder(const QString& path) {
    if (QFileInfo(path).isDir())
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!::CreateDirectoryW(nativeName(path).c_str(), nullptr)) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_ALREADY_EXISTS)
            throw EFCreateError(path, windowsErrorText(error));
    }
}

} // namespace pomelk
