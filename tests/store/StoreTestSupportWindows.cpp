#include "StoreTestSupport.h"
#include "store/FileErrorCause.h"

#include <QDir>
#include <gtest/gtest.h>
#include <windows.h>

namespace pomelk::test {

// Share modes belong to the handle, not to the process: a handle of this process keeps the
// file access out as one of another copy does.
struct LockHolder::Held {
    HANDLE handle = INVALID_HANDLE_VALUE;
};

LockHolder::LockHolder(const QString& path, Use use) : held_(std::make_unique<Held>()) {
    // A reader shares reading; a writer shares nothing.
    held_->handle = ::CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(),
                                  GENERIC_READ, use == Reading ? FILE_SHARE_READ : 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held_->handle == INVALID_HANDLE_VALUE)
        ADD_FAILURE() << "the lock holder could not open " << path.toStdString();
}

LockHolder::~LockHolder() {
    if (held_->handle != INVALID_HANDLE_VALUE)
        ::CloseHandle(held_->handle);
}

void makeReadOnly(const QString& path) {
    if (!::SetFileAttributesW(QDir::toNativeSeparators(path).toStdWString().c_str(),
                              FILE_ATTRIBUTE_READONLY))
        ADD_FAILURE() << "cannot make " << path.toStdString() << " read-only";
}

void makeHardLink(const QString& path, const QString& secondName) {
    if (!::CreateHardLinkW(QDir::toNativeSeparators(secondName).toStdWString().c_str(),
                           QDir::toNativeSeparators(path).toStdWString().c_str(), nullptr))
        ADD_FAILURE() << "cannot link " << path.toStdString();
}

// A folder cannot be opened as a file.
QString folderInPlaceText() {
    return accessDeniedText();
}

} // namespace pomelk::test
