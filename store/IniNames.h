#pragma once

#include <QByteArrayView>
#include <QStringView>
#include <QVarLengthArray>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pomelk {

// A section or key name as names are compared: Unicode upper-casing of the whole name, which
// may change its length (ß becomes SS), in UTF-8. Names of ASCII and Japanese characters,
// which map one to one, are upper-cased on the stack without decoding them.
class FoldedName {
public:
    explicit FoldedName(QByteArrayView utf8);
    explicit FoldedName(QStringView name);

    QByteArrayView bytes() const { return {folded_.constData(), folded_.size()}; }
    std::size_t hash(std::size_t seed) const;
    // Whether the UTF-8 name upper-cases to this one.
    bool isFoldOf(QByteArrayView utf8) const;

private:
    void assign(const QByteArray& folded);

    QVarLengthArray<char, 256> folded_;
};

// Places of names (a section's, or a line's within its section), found by their hash: each
// place stands for the first name of its kind, as the caller tells names of equal hash apart.
class NameIndex {
public:
    void reserve(qsizetype count);

    // The place whose name `isName` accepts, or -1.
    template <typename IsName> qsizetype find(std::size_t hash, IsName isName) const {
        if (slots_.empty())
            return -1;
        const auto tag = static_cast<std::uint32_t>(hash);
        for (std::size_t i = tag & mask();; i = (i + 1) & mask()) {
            const Slot& slot = slots_[i];
            if (slot.place == kEmpty)
                return -1;
            if (slot.tag == tag && isName(qsizetype{slot.place}))
                return slot.place;
        }
    }

    // Adds the place unless one of the same name is there already, which stays the one found.
    template <typename IsName> void add(std::size_t hash, qsizetype place, IsName isName) {
        if (find(hash, isName) >= 0)
            return;
        if (2 * (count_ + 1) > static_cast<qsizetype>(slots_.size()))
            reserve(count_ + 1);
        insert({static_cast<std::uint32_t>(hash), static_cast<std::uint32_t>(place)});
        ++count_;
    }

private:
    // Places are held in 32 bits: a file of more sections, or a section of more lines, would
    // not fit in memory.
    static constexpr std::uint32_t kEmpty = 0xFFFF'FFFF;
    struct Slot {
        std::uint32_t tag = 0; // the hash's low half, which also chooses the first slot tried
        std::uint32_t place = kEmpty;
    };

    std::size_t mask() const { return slots_.size() - 1; }
    void insert(Slot slot);

    std::vector<Slot> slots_; // a power of two of them, up to 2^32, at most half in use
    qsizetype count_ = 0;
};

} // namespace pomelk
