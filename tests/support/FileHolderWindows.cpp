#include "FileHolder.h"

#include <QDir>
#include <utility>
#include <windows.h>

namespace pomelk::test {

// Share modes belong to the handle, not to the process: a handle of this process keeps the
// file access out as one of another program does.
struct FileHolder::Held {
    HANDLE handle = INVALID_HANDLE_VALUE;
};

FileHolder::FileHolder(const QString& path) : held_(std::make_unique<Held>()) {
    held_->handle =
        ::CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), GENERIC_READ, 0,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

FileHolder::~FileHolder() {
    release();
}

bool FileHolder::holds() const {
    return held_->handle != INVALID_HANDLE_VALUE;
}

void FileHolder::release() {
    if (held_->handle != INVALID_HANDLE_VALUE)
        ::CloseHandle(std::exchange(held_->handle, INVALID_HANDLE_VALUE));
}

} // namespace pomelk::test
