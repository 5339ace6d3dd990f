#pragma once

#include <QString>

namespace pomelk {

// Which characters end the search for a file name's extension: "\" and ":" on Windows,
// "/" elsewhere. A dot in a folder name therefore never counts.
enum class PathStyle { Windows, Posix };

// The style of the system the program runs on.
PathStyle nativePathStyle();

// The path with its extension, the text from its last "." on, replaced by the suffix; a path
// whose file name has no "." gets the suffix appended.
QString replaceExtension(const QString& path, const QString& suffix, PathStyle style);

// The settings file and the memo file beside the executable, named from its full path
// (in the style's separators).
QString settingsFilePath(const QString& exePath, PathStyle style = nativePathStyle());
QString memoFilePath(const QString& exePath, PathStyle style = nativePathStyle());

} // namespace pomelk
