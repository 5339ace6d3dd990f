#include "IniText.h"

#include <algorithm>
#include <cstring>

namespace pomelk {
namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

// Blanks and control characters. Every byte of a character beyond ASCII is above these, so
// the bytes can be trimmed without decoding them.
bool isTrimmed(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

// Where the byte first stands at or after `from`, or `end`.
const char* find(const char* from, const char* end, char byte) {
    const void* found = std::memchr(from, byte, static_cast<std::size_t>(end - from));
    return found ? static_cast<const char*>(found) : end;
}

char* put(char* out, QByteArrayView bytes) {
    return std::copy_n(bytes.data(), bytes.size(), out);
}

} // namespace

IniText::IniText(QByteArray bytes, qsizetype start) : bytes_(std::move(bytes)) {
    const char* const base = bytes_.constData();
    const qsizetype end = find(base + start, base + bytes_.size(), '\0') - base;
    // A guess from the size, which a file of long lines keeps.
    lines_.reserve(static_cast<std::size_t>((end - start) / 32));
    // The next CR and the next LF are each looked for once, however the lines end.
    qsizetype cr = -1;
    qsizetype lf = -1;
    for (qsizetype p = start; p < end;) {
        if (cr < p)
            cr = find(base + p, base + end, '\r') - base;
        if (lf < p)
            lf = find(base + p, base + end, '\n') - base;
        const qsizetype lineEnd = std::min(cr, lf);
        addLine(p, lineEnd);
        p = lineEnd + (lineEnd == cr && lf == cr + 1 ? 2 : 1);
    }
}

void IniText::addLine(qsizetype begin, qsizetype end) {
    const char* const b = bytes_.constData();
    while (begin < end && isTrimmed(b[begin]))
        ++begin;
    while (end > begin && isTrimmed(b[end - 1]))
        --end;
    if (begin == end || b[begin] == ';')
        return;
    if (b[begin] == '[' && b[end - 1] == ']') {
        qsizetype nameBegin = begin + 1;
        qsizetype nameEnd = end - 1;
        while (nameBegin < nameEnd && isTrimmed(b[nameBegin]))
            ++nameBegin;
        while (nameEnd > nameBegin && isTrimmed(b[nameEnd - 1]))
            --nameEnd;
        sections_.push_back({{nameBegin, nameEnd}, static_cast<qsizetype>(lines_.size()), 0, {}});
        return;
    }
    if (sections_.empty())
        return;
    const char* const eq = find(b + begin, b + end, '=');
    Line line;
    if (eq == b + end) {
        line = {{-1, -1}, {begin, end}};
    } else {
        qsizetype keyEnd = eq - b;
        qsizetype valueBegin = keyEnd + 1;
        while (keyEnd > begin && isTrimmed(b[keyEnd - 1]))
            --keyEnd;
        while (valueBegin < end && isTrimmed(b[valueBegin]))
            ++valueBegin;
        line = {{begin, keyEnd}, {valueBegin, end}};
    }
    lines_.push_back(line);
    ++sections_.back().loaded;
}

qsizetype IniText::lineCount(qsizetype section) const {
    const Section& s = sections_[index(section)];
    return s.loaded + static_cast<qsizetype>(s.appended.size());
}

const IniText::Line& IniText::line(qsizetype section, qsizetype line) const {
    const Section& s = sections_[index(section)];
    return line < s.loaded ? lines_[index(s.first + line)] : s.appended[index(line - s.loaded)];
}

IniText::Line& IniText::lineRef(qsizetype section, qsizetype line) {
    return const_cast<Line&>(std::as_const(*this).line(section, line));
}

qsizetype IniText::appendSection(QByteArrayView name) {
    const qsizetype begin = bytes_.size();
    bytes_.append(name);
    sections_.push_back({{begin, bytes_.size()}, static_cast<qsizetype>(lines_.size()), 0, {}});
    return sectionCount() - 1;
}

IniText::Line IniText::keyLineAt(qsizetype begin, QByteArrayView keyLine) const {
    const qsizetype eq = begin + keyLine.indexOf('=');
    return {{begin, eq}, {eq + 1, begin + keyLine.size()}};
}

void IniText::replaceLine(qsizetype section, qsizetype line, QByteArrayView keyLine) {
    const qsizetype begin = bytes_.size();
    bytes_.append(keyLine);
    lineRef(section, line) = keyLineAt(begin, keyLine);
}

qsizetype IniText::appendLine(qsizetype section, QByteArrayView keyLine) {
    const qsizetype begin = bytes_.size();
    bytes_.append(keyLine);
    sections_[index(section)].appended.push_back(keyLineAt(begin, keyLine));
    return lineCount(section) - 1;
}

QByteArray IniText::fileBytes() const {
    constexpr QByteArrayView crLf("\r\n");
    qsizetype size = 3;
    for (qsizetype s = 0; s < sectionCount(); ++s) {
        size += name(s).size() + 2 + 2 * crLf.size();
        for (qsizetype l = 0; l < lineCount(s); ++l) {
            const Line& ln = line(s, l);
            size += ln.value.end - ln.value.begin + crLf.size();
            if (!ln.isBare())
                size += ln.key.end - ln.key.begin + 1;
        }
    }
    QByteArray bytes(size, Qt::Uninitialized);
    char* out = std::copy_n(kBom, 3, bytes.data());
    for (qsizetype s = 0; s < sectionCount(); ++s) {
        *out++ = '[';
        out = put(out, name(s));
        *out++ = ']';
        out = put(out, crLf);
        for (qsizetype l = 0; l < lineCount(s); ++l) {
            const Line& ln = line(s, l);
            if (ln.isBare()) {
                out = put(out, text(ln.value));
            } else if (ln.value.begin == ln.key.end + 1) {
                // In the written form already: key, "=" and value in one piece.
                out = put(out, text({ln.key.begin, ln.value.end}));
            } else {
                out = put(out, text(ln.key));
                *out++ = '=';
                out = put(out, text(ln.value));
            }
            out = put(out, crLf);
        }
        out = put(out, crLf);
    }
    return bytes;
}

} // namespace pomelk
