/*
 * Derives the paths of files kept beside the executable by swapping its extension for a suffix.
 */
#include "FileNames.h"

namespace pomelk {

QString replaceExtension(const QString& path, const QString& suffix, PathStyle style) {
    const QStringView ends = style == PathStyle::Windows ? u".\\:" : u"./";
    qsizetype i = path.size() - 1;
    while (i >= 0 && !ends.contains(path.at(i)))
        --i;
    // For "C:\a.b\clock.exe" the search stops at i = 12, leaving "C:\a.b\clock"; for
    // "C:\a.b\clock" it stops at the backslash, and the whole path stays.
    const bool hasExtension = i >= 0 && path.at(i) == u'.';
    return (hasExtension ? path.left(i) : path) + suffix;
}

QString settingsFilePath(const QString& exePath, PathStyle style) {
    return replaceExtension(exePath, QStringLiteral("_ユーザー設定.ini"), style);
}

QString memoFilePath(const QString& exePath, PathStyle style) {
    return replaceExtension(exePath, QStringLiteral("_ユーザーメモ.txt"), style);
}

} // namespace pomelk
