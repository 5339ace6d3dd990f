#pragma once

#include <QString>
#include <memory>

namespace pomelk::test {

// Another program holding a file for writing until this object is destroyed, as a backup or
// synchronising tool does: on Linux a child process with an exclusive flock, on Windows a
// handle that shares nothing.
class FileHolder {
public:
    explicit FileHolder(const QString& path);
    FileHolder(const FileHolder&) = delete;
    FileHolder& operator=(const FileHolder&) = delete;
    ~FileHolder();

    // False when the file could not be taken.
    bool holds() const;
    // Lets the file go before the end of the object's life.
    void release();

private:
    struct Held;
    std::unique_ptr<Held> held_;
};

} // namespace pomelk::test
