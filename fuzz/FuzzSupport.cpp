/*
 * Gives fuzz targets their property checks, scratch files and input pieces. A broken property, or
 * a scratch file that cannot be opened, ends in require, whose abort the fuzzer records as a
 * crash.
 */
#include "FuzzSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace pomelk::fuzz {

void require(bool holds, const char* property) {
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

QString scratchFile(const QString& name) {
    // Static, so that all names share one folder, made at the first call.
    static const QTemporaryDir folder;
    return folder.filePath(name);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                file.write(bytes) == bytes.size(),
            "the scratch file can be written");
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    require(file.open(QIODevice::ReadOnly), "the scratch file can be read");
    return file.readAll();
}

std::uint8_t Input::byte() {
    if (size_ == 0)
        return 0;
    --size_;
    return *data_++;
}

std::uint32_t Input::word() {
    std::uint32_t w = 0;
    // The first byte ends up highest, and missing bytes count as zero: 01 02 alone gives
    // 0x01020000.
    for (int i = 0; i < 4; ++i)
        w = w << 8 | byte();
    return w;
}

QByteArray Input::rest() {
    QByteArray bytes(reinterpret_cast<const char*>(data_), static_cast<qsizetype>(size_));
    size_ = 0;
    return bytes;
}

} // namespace pomelk::fuzz
