#include "IniNames.h"

#include "Utf8Text.h"

#include <QHashFunctions>
#include <QString>
#include <algorithm>
#include <cstdint>

namespace pomelk {
namespace {

char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Hiragana, katakana and the CJK ideographs with their symbols and punctuation, U+3000 to
// U+9FFF, have no case; in UTF-8 they are the three bytes led by E3 to E9.
constexpr char16_t kCaselessFirst = 0x3000;
constexpr char16_t kCaselessLast = 0x9FFF;

// Whether every character of the UTF-8 name is ASCII or caseless Japanese: no byte leads
// another character. The loops here have no early exit, so that the compiler can take
// many bytes at a time.
bool isSimple(QByteArrayView utf8) {
    unsigned other = 0;
    for (const char c : utf8) {
        const auto u = static_cast<std::uint8_t>(c);
        // C0 to E2 and EA to FF.
        other |= static_cast<unsigned>(static_cast<std::uint8_t>(u - 0xC0) < 0x23) |
                 static_cast<unsigned>(u >= 0xEA);
    }
    return other == 0;
}

bool isSimple(QStringView name) {
    unsigned other = 0;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        other |= static_cast<unsigned>(static_cast<char16_t>(u - 0x80) < kCaselessFirst - 0x80) |
                 static_cast<unsigned>(u > kCaselessLast);
    }
    return other == 0;
}

} // namespace

FoldedName::FoldedName(QByteArrayView utf8) {
    if (!isSimple(utf8)) {
        // Qt's full mapping is many times slower.
        assign(utf8Text(utf8).toUpper().toUtf8());
        return;
    }
    folded_.resize(utf8.size());
    std::transform(utf8.begin(), utf8.end(), folded_.begin(), upperAscii);
}

FoldedName::FoldedName(QStringView name) {
    if (!isSimple(name)) {
        // A lone surrogate becomes "?", as it does where names are written.
        assign(name.toString().toUpper().toUtf8());
        return;
    }
    folded_.resize(3 * name.size());
    char* out = folded_.data();
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            *out++ = upperAscii(static_cast<char>(u));
        } else {
            out[0] = static_cast<char>(0xE0 | u >> 12);
            out[1] = static_cast<char>(0x80 | (u >> 6 & 0x3F));
            out[2] = static_cast<char>(0x80 | (u & 0x3F));
            out += 3;
        }
    }
    folded_.resize(out - folded_.data());
}

void FoldedName::assign(const QByteArray& folded) {
    folded_.resize(folded.size());
    std::copy(folded.cbegin(), folded.cend(), folded_.begin());
}

std::size_t FoldedName::hash(std::size_t seed) const {
    return qHash(bytes(), seed);
}

bool FoldedName::isFoldOf(QByteArrayView utf8) const {
    // Most names compared are the same name in the same letters.
    if (utf8.size() == folded_.size()) {
        char differ = 0;
        for (qsizetype i = 0; i < utf8.size(); ++i)
            differ |= static_cast<char>(upperAscii(utf8[i]) ^ folded_[i]);
        if (differ == 0)
            return true;
    }
    return FoldedName(utf8).bytes() == bytes();
}

void NameIndex::reserve(qsizetype count) {
    std::size_t size = 8;
    while (static_cast<qsizetype>(size) < 2 * count)
        size *= 2;
    if (size <= slots_.size())
        return;
    std::vector<Slot> old(size);
    old.swap(slots_);
    for (const Slot& slot : old) {
        if (slot.place != kEmpty)
            insert(slot);
    }
}

void NameIndex::insert(Slot slot) {
    std::size_t i = slot.tag & mask();
    while (slots_[i].place != kEmpty)
        i = (i + 1) & mask();
    slots_[i] = slot;
}

} // namespace pomelk
