#pragma once

#include "store/Errors.h"
#include "store/RegionalTime.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <initializer_list>
#include <memory>
#include <ostream>

// Readable failure output for Qt's text and byte types.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
void PrintTo(const QByteArray& bytes, std::ostream* os);

namespace pomelk::test {

// The message of the error the body throws, or "no error".
template <typename Body> QString errorOf(Body body) {
    try {
        body();
    } catch (const Exception& e) {
        return e.message();
    }
    return QStringLiteral("no error");
}

// 24-hour clock, no leading zero, ":" and "." as on a Japanese system.
inline RegionalTime japanese() {
    RegionalTime r;
    r.amText = QStringLiteral("午前");
    r.pmText = QStringLiteral("午後");
    return r;
}

// 12-hour clock with the designator after the time, as in the United States.
inline RegionalTime american() {
    RegionalTime r;
    r.twelveHour = true;
    return r;
}

inline const QByteArray kBom("\xEF\xBB\xBF");

// Far beyond what the tests write: what they read through the file access takes.
inline constexpr qsizetype kAnyTestFile = 1024 * 1024;

// The byte-order mark, then each line followed by CR LF.
QByteArray bomAndLines(std::initializer_list<QStringView> lines);

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

// A fresh folder, removed with everything in it at the end of the test.
class ScratchDir {
public:
    ScratchDir();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    // Every name in the folder, hidden ones included.
    QStringList names() const;

private:
    QTemporaryDir dir_;
};

// Another copy of the program in the middle of reading (Reading) or writing (Writing) the
// file, holding the system's lock on it until this object is destroyed: on Linux a child
// process with a flock, on Windows a handle opened with the share mode the program uses.
class LockHolder {
public:
    enum Use { Reading, Writing };
    LockHolder(const QString& path, Use use);
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    ~LockHolder();

private:
    struct Held;
    std::unique_ptr<Held> held_;
};

// Makes the file read-only for everyone: no write permission on Linux, the read-only
// attribute on Windows.
void makeReadOnly(const QString& path);

// Gives the file a second name, a hard link, as a backup or synchronising folder may.
void makeHardLink(const QString& path, const QString& secondName);

// The words of the error boxes for the failures that the tests bring about: the program's
// own for the common causes, the system's for a folder in the place of a file on Linux.
inline QString lockedText() {
    return QStringLiteral("別のプログラムがファイルを使用しています");
}
inline QString accessDeniedText() {
    return QStringLiteral("ファイルへのアクセスが拒否されました");
}
inline QString missingFolderText() {
    return QStringLiteral("フォルダーが見つかりません");
}
inline QString diskFullText() {
    return QStringLiteral("ディスクに空きがありません");
}
QString folderInPlaceText();

} // namespace pomelk::test
