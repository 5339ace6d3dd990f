#pragma once

#include <QString>

namespace pomelk {

// What the error boxes give as the cause of this system's error code (errno, or Windows'
// GetLastError()): the program's own words for the common causes, the system's text for any
// other. Each system's half of the file access holds its table of codes.
QString fileErrorText(long code);

// The program's own words.
namespace cause {
inline QString diskFull() {
    return QStringLiteral("ディスクに空きがありません");
}
inline QString inUse() {
    return QStringLiteral("別のプログラムがファイルを使用しています");
}
inline QString accessDenied() {
    return QStringLiteral("ファイルへのアクセスが拒否されました");
}
inline QString readOnlyDisk() {
    return QStringLiteral("ディスクは読み取り専用です");
}
inline QString folderMissing() {
    return QStringLiteral("フォルダーが見つかりません");
}
} // namespace cause

} // namespace pomelk
