// The Windows half of the file access: share modes are the locks, which keep every other
// program out as well; renames through the handle, MoveFileExW and hard links.
#include "FileAccessSystem.h"
#include "FileErrorCause.h"
#include "FileNames.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <string>
#include <vector>
#include <windows.h>
// After windows.h, which it needs.
#include <sddl.h>

namespace pomelk {

PathStyle nativePathStyle() {
    return PathStyle::Windows;
}

// Any other code in Windows' own words, in the user's language.
QString fileErrorText(long code) {
    switch (static_cast<DWORD>(code)) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return cause::diskFull();
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return cause::inUse();
    case ERROR_ACCESS_DENIED:
        return cause::accessDenied();
    case ERROR_WRITE_PROTECT:
        return cause::readOnlyDisk();
    case ERROR_PATH_NOT_FOUND:
        return cause::folderMissing();
    default:
        break;
    }
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0)
        return QStringLiteral("Windows error %1").arg(code);
    QString result = QString::fromWCharArray(text, static_cast<qsizetype>(length)).trimmed();
    ::LocalFree(text);
    return result;
}

} // namespace pomelk

namespace pomelk::os {

// A folder, which cannot be opened as a file, gives access denied already.
const Codes kCodes{ERROR_SHARING_VIOLATION, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED};

namespace {

// The path for the system's wide calls, in its own separators.
std::wstring nativeName(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

HANDLE handleOf(const File& file) {
    return reinterpret_cast<HANDLE>(file.get());
}

void take(File& file, HANDLE handle) {
    file.reset(reinterpret_cast<std::intptr_t>(handle));
}

// The attributes that a new file takes over from the one it stands in for.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                  FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// FILETIME's 100-nanosecond steps since 1601 at the start of 1970.
constexpr qint64 kStepsFrom1601To1970 = 116'444'736'000'000'000;

// Nanoseconds since 1970, as on POSIX: counted from 1601 they would pass qint64's range today.
qint64 fileTimeNs(const FILETIME& time) {
    return nanoseconds(
        static_cast<qint64>((quint64{time.dwHighDateTime} << 32) | time.dwLowDateTime) -
            kStepsFrom1601To1970,
        100);
}

Status statusFrom(const BY_HANDLE_FILE_INFORMATION& info) {
    return {{info.dwVolumeSerialNumber, (quint64{info.nFileIndexHigh} << 32) | info.nFileIndexLow,
             static_cast<qint64>((quint64{info.nFileSizeHigh} << 32) | info.nFileSizeLow),
             fileTimeNs(info.ftLastWriteTime)},
            (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0,
            (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0,
            info.nNumberOfLinks,
            0,
            0,
            info.dwFileAttributes & kKeptAttributes};
}

// The failure of the call that has just failed. Access is denied to a file that another
// program is deleting or replacing, or holds in some other way, as well as for good: with
// the path of the file met, it may pass unless a folder or a read-only file is there. A file
// being deleted cannot even be looked at, so only its attributes are asked.
Failure lastFailure(const QString& metPath = {}) {
    const DWORD error = ::GetLastError();
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
        return {Failure::NotFound, static_cast<long>(error)};
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return {Failure::Taken, static_cast<long>(error)};
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return {Failure::Held, static_cast<long>(error)};
    case ERROR_ACCESS_DENIED: {
        const DWORD attributes = metPath.isEmpty()
                                     ? INVALID_FILE_ATTRIBUTES
                                     : ::GetFileAttributesW(nativeName(metPath).c_str());
        const bool forGood =
            metPath.isEmpty() ||
            (attributes != INVALID_FILE_ATTRIBUTES &&
             (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0);
        return {forGood ? Failure::Other : Failure::MaybeHeld, static_cast<long>(error)};
    }
    default:
        return {Failure::Other, static_cast<long>(error)};
    }
}

Failure lookAt(const std::wstring& name, Status& status) {
    File file;
    take(file,
         ::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.valid())
        return lastFailure();
    return statusOf(file, status);
}

// The file a scanner or a synchronising tool may hold meanwhile is metPath.
Failure moveFile(const QString& from, const QString& to, DWORD flags, const QString& metPath) {
    if (::MoveFileExW(nativeName(from).c_str(), nativeName(to).c_str(),
                      flags | MOVEFILE_WRITE_THROUGH))
        return {};
    return lastFailure(metPath);
}

// Windows' number for it: MinGW-w64 10 declares it only past a version test that compares
// _WIN32_WINNT with a number of another kind, which never holds.
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);

// Renames the file at from over the one at to while our handle on that one stays open: the
// handles on a file replaced so go on naming the old file, which is gone once they are
// closed. Windows 10 1709 and later on NTFS. Held when another program holds the new file;
// Other where the system or the file system refuses the rename (older systems, FAT, Wine).
Failure replaceKeepingHandles(const QString& from, const QString& to) {
    File source;
    take(source, ::CreateFileW(nativeName(from).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!source.valid())
        return lastFailure(from);
    const std::wstring target = nativeName(to);
    const DWORD nameBytes = static_cast<DWORD>(target.size() * sizeof(wchar_t));
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->Flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
    info->RootDirectory = nullptr;
    info->FileNameLength = nameBytes;
    std::copy(target.begin(), target.end(), info->FileName);
    if (::SetFileInformationByHandle(handleOf(source), kFileRenameInfoEx, info,
                                     static_cast<DWORD>(buffer.size())))
        return {};
    return {Failure::Other, static_cast<long>(::GetLastError())};
}

// A security descriptor whose DACL lets in the user alone, with nothing handed down from the
// folder: the user's SID with full access, protected from inherited entries.
class OwnerOnlySecurity {
public:
    OwnerOnlySecurity() {
        HANDLE token = nullptr;
        if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
            return;
        DWORD size = 0;
        ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::vector<char> user(std::max<DWORD>(size, sizeof(TOKEN_USER)));
        LPWSTR sid = nullptr;
        if (::GetTokenInformation(token, TokenUser, user.data(), static_cast<DWORD>(user.size()),
                                  &size) &&
            ::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &sid)) {
            const std::wstring sddl = L"D:P(A;;FA;;;" + std::wstring(sid) + L")";
            ::LocalFree(sid);
            ::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                                   &descriptor_, nullptr);
        }
        const DWORD error = ::GetLastError();
        ::CloseHandle(token);
        ::SetLastError(error);
    }
    OwnerOnlySecurity(const OwnerOnlySecurity&) = delete;
    OwnerOnlySecurity& operator=(const OwnerOnlySecurity&) = delete;
    ~OwnerOnlySecurity() {
        if (descriptor_ != nullptr)
            ::LocalFree(descriptor_);
    }

    // None when the user's SID could not be had; GetLastError tells why.
    SECURITY_ATTRIBUTES* attributes() {
        if (descriptor_ == nullptr)
            return nullptr;
        attributes_ = {sizeof attributes_, descriptor_, FALSE};
        return &attributes_;
    }

private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    SECURITY_ATTRIBUTES attributes_{};
};

} // namespace

Failure closeFile(std::intptr_t handle) {
    return ::CloseHandle(reinterpret_cast<HANDLE>(handle)) != 0 ? Failure{} : lastFailure();
}

Failure statusAt(const QString& path, Status& status) {
    return lookAt(nativeName(path), status);
}

Failure statusOf(const File& file, Status& status) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handleOf(file), &info))
        return lastFailure();
    status = statusFrom(info);
    return {};
}

QString realFolder(const QString& path) {
    return QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
}

// Windows itself takes ".." out of a path as text before it follows any link, so Qt's
// absolute target is the one the system finds.
QString linkText(const QString& path) {
    const QFileInfo info(path);
    return info.isSymbolicLink() ? info.symLinkTarget() : QString();
}

// Who may follow a link is the ACLs' to say.
Failure mayFollow(const QString&) {
    return {};
}

// Sharing reading only is the shared lock: other readers may come, no writer.
Failure openShared(const QString& path, File& file) {
    take(file, ::CreateFileW(nativeName(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                             OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (file.valid())
        return {};
    const Failure failure = lastFailure(path);
    const DWORD attributes = ::GetFileAttributesW(nativeName(path).c_str());
    if (failure.code == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return {Failure::NotFound, failure.code};
    return failure;
}

// No sharing but deletion, which the rename over it needs: it fails while another copy reads
// or writes the file, and keeps them out until it is closed. Write access, for a rewrite in
// place, refuses a file the user may not write; delete access one that may not be deleted,
// which cannot be replaced either.
Failure openForReplace(const QString& path, File& file) {
    take(file,
         ::CreateFileW(nativeName(path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                       FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.valid() ? Failure{} : lastFailure(path);
}

// The open took it already.
Failure lockExclusive(const File&) {
    return {};
}

Failure createNew(const QString& path, const Status* like, File& file) {
    take(file,
         ::CreateFileW(nativeName(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                       CREATE_NEW, like != nullptr ? like->mode : FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.valid() ? Failure{} : lastFailure();
}

// CREATE_NEW fails on anything at the path, a link included, which it never follows.
Failure createPrivate(const QString& path, File& file) {
    OwnerOnlySecurity security;
    SECURITY_ATTRIBUTES* const attributes = security.attributes();
    if (attributes == nullptr)
        return {Failure::Other, static_cast<long>(::GetLastError())};
    take(file, ::CreateFileW(nativeName(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, attributes,
                             CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.valid() ? Failure{} : lastFailure();
}

Failure readSome(const File& file, char* data, qsizetype size, qsizetype& read) {
    DWORD n = 0;
    if (!::ReadFile(handleOf(file), data, static_cast<DWORD>(std::min<qsizetype>(size, 1 << 30)),
                    &n, nullptr))
        return lastFailure();
    read = n;
    return {};
}

// Through the lock's own handle: any other handle would meet the lock.
Failure openHeldForReading(const QString&, const File& file, File&, const File*& use) {
    use = &file;
    const LARGE_INTEGER start{};
    return ::SetFilePointerEx(handleOf(file), start, nullptr, FILE_BEGIN) ? Failure{}
                                                                          : lastFailure();
}

Failure writeAll(const File& file, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const DWORD chunk = static_cast<DWORD>(std::min<qsizetype>(bytes.size() - done, 1 << 30));
        DWORD written = 0;
        if (!::WriteFile(handleOf(file), bytes.constData() + done, chunk, &written, nullptr))
            return lastFailure();
        if (written == 0)
            return {Failure::Other, ERROR_WRITE_FAULT};
        done += written;
    }
    return {};
}

Failure sync(const File& file) {
    return ::FlushFileBuffers(handleOf(file)) ? Failure{} : lastFailure();
}

Failure rewrite(const File& file, const QByteArray& bytes) {
    const LARGE_INTEGER start{};
    if (!::SetFilePointerEx(handleOf(file), start, nullptr, FILE_BEGIN))
        return lastFailure();
    if (const Failure failure = writeAll(file, bytes))
        return failure;
    if (!::SetEndOfFile(handleOf(file)))
        return lastFailure();
    return sync(file);
}

Failure removeFile(const QString& path) {
    return ::DeleteFileW(nativeName(path).c_str()) ? Failure{} : lastFailure();
}

Failure link(const QString& from, const QString& to) {
    if (::CreateHardLinkW(nativeName(to).c_str(), nativeName(from).c_str(), nullptr))
        return {};
    const DWORD error = ::GetLastError();
    // What FAT and exFAT answer, and what a file that has too many links already, or a
    // folder on another volume, gets.
    if (error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED ||
        error == ERROR_NOT_SAME_DEVICE || error == ERROR_TOO_MANY_LINKS)
        return {Failure::NoLinks, static_cast<long>(error)};
    ::SetLastError(error);
    return lastFailure();
}

Failure renameToFreeName(const QString& from, const QString& to) {
    // The new file, just closed, is what another program may be looking at.
    return moveFile(from, to, 0, from);
}

Failure replace(const QString& from, const QString& to, File& held) {
    if (held.valid()) {
        // The lock stays while the new file is held: the next try may still keep it.
        const Failure failure = replaceKeepingHandles(from, to);
        if (!failure || failure.kind == Failure::Held)
            return failure;
    }
    // A file that is open, even by us, cannot be replaced: the lock ends only now, with the
    // new file complete on the disk, just before the move, which is tried once. When it meets
    // a held file, the caller starts again from the lock.
    held.reset();
    return moveFile(from, to, MOVEFILE_REPLACE_EXISTING, to);
}

Failure makeFolder(const QString& path) {
    return ::CreateDirectoryW(nativeName(path).c_str(), nullptr) ? Failure{} : lastFailure();
}

} // namespace pomelk::os
