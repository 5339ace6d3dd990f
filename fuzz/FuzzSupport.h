#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace pomelk::fuzz {

// Ends the run with the finding's description when the property does not hold.
void require(bool holds, const char* property);

// A file of the given name in a folder of this run's own.
QString scratchFile(const QString& name);

void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// Takes the input from the front, a piece at a time; past the end every piece is zero.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte();
    std::uint32_t word();
    QByteArray rest();

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

} // namespace pomelk::fuzz
