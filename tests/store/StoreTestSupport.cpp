/*
 * Builds, writes and reads the exact bytes of test files and gives each test a scratch folder. A
 * file that cannot be read or written is reported through ADD_FAILURE, so the test fails but runs
 * on.
 */
#include "StoreTestSupport.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>

void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << '"';
    for (const char c : bytes) {
        // Plain char may be signed: without the cast the byte 0xEF would widen to a negative
        // number and not print as \xEF.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F && c != '\\') {
            *os << c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            *os << hex;
        }
    }
    *os << '"';
}

namespace pomelk::test {

QByteArray bomAndLines(std::initializer_list<QStringView> lines) {
    QByteArray bytes = kBom;
    for (const QStringView line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

ScratchDir::ScratchDir() {
    if (!dir_.isValid())
        ADD_FAILURE() << "no temporary folder";
}

// QDir::System also lists broken links, which would otherwise go unseen.
QStringList ScratchDir::names() const {
    return QDir(dir_.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name);
}

} // namespace pomelk::test
