#pragma once

#include "store/FileAccessSystem.h"

#include <optional>

namespace pomelk::test {

// The stamp of the regular file at the path, following links, as the file access sees it;
// none when there is none.
inline std::optional<FileStamp> stampOf(const QString& path) {
    os::Status status;
    if (os::statusAt(path, status) || !status.regular)
        return std::nullopt;
    return status.stamp;
}

} // namespace pomelk::test
