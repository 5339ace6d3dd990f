#include "IniText.h"

#include <algorithm>
#include <cstdint>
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

} // namespace

IniText::IniText(QByteArray bytes, qsizetype start) : file_(std::move(bytes)) {
    const char* const base = file_.constData();
    const qsizetype end = find(base + start, base + file_.size(), '\0') - base;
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
    const char* const b = file_.constData();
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

QByteArrayView IniText::text(Span span) const {
    if (span.begin < file_.size())
        return QByteArrayView(file_).sliced(span.begin, span.end - span.begin);
    return QByteArrayView(changes_).sliced(span.begin - file_.size(), span.end - span.begin);
}

qsizetype IniText::appendSection(QByteArrayView name) {
    const qsizetype begin = file_.size() + changes_.size();
    changes_.append(name);
    sections_.push_back(
        {{begin, begin + name.size()}, static_cast<qsizetype>(lines_.size()), 0, {}});
    return sectionCount() - 1;
}

IniText::Line IniText::addText(QByteArrayView keyLine) {
    const qsizetype begin = file_.size() + changes_.size();
    changes_.append(keyLine);
    const qsizetype eq = begin + keyLine.indexOf('=');
    return {{begin, eq}, {eq + 1, begin + keyLine.size()}};
}

void IniText::replaceLine(qsizetype section, qsizetype line, QByteArrayView keyLine) {
    lineRef(section, line) = addText(keyLine);
}

qsizetype IniText::appendLine(qsizetype section, QByteArrayView keyLine) {
    sections_[index(section)].appended.push_back(addText(keyLine));
    return lineCount(section) - 1;
}

namespace {

// The pieces of a text to be written. A piece that lies right after the last one in the same
// buffer lengthens it, and so does a separator that the buffer holds right there: a file in
// the written form already comes out as a few long pieces.
class Pieces {
public:
    Pieces(QByteArrayView file, QByteArrayView changes) : buffers_{file, changes} {}

    void add(QByteArrayView piece) {
        const QByteArrayView* buffer = bufferOf(piece);
        if (!pieces_.empty() && buffer && buffer == bufferOf(pieces_.back()) &&
            pieces_.back().end() == piece.begin())
            pieces_.back() = QByteArrayView(pieces_.back().begin(), piece.end());
        else if (!piece.isEmpty())
            pieces_.push_back(piece);
    }

    void addSeparator(QByteArrayView separator) {
        const char* const next = pieces_.empty() ? buffers_[0].data() : pieces_.back().end();
        if (const QByteArrayView* buffer = bufferOf(QByteArrayView(next, qsizetype{0}))) {
            const QByteArrayView rest = buffer->sliced(next - buffer->data());
            if (rest.startsWith(separator)) {
                add(rest.first(separator.size()));
                return;
            }
        }
        add(separator);
    }

    std::vector<QByteArrayView> take() { return std::move(pieces_); }

private:
    // The buffer that the bytes lie in, or none for a literal.
    const QByteArrayView* bufferOf(QByteArrayView bytes) const {
        for (const QByteArrayView& buffer : buffers_) {
            const auto offset = reinterpret_cast<std::uintptr_t>(bytes.data()) -
                                reinterpret_cast<std::uintptr_t>(buffer.data());
            if (buffer.data() && offset <= static_cast<std::uintptr_t>(buffer.size()) &&
                static_cast<std::uintptr_t>(bytes.size()) <= buffer.size() - offset)
                return &buffer;
        }
        return nullptr;
    }

    QByteArrayView buffers_[2];
    std::vector<QByteArrayView> pieces_;
};

} // namespace

std::vector<QByteArrayView> IniText::filePieces() const {
    Pieces pieces(file_, changes_);
    pieces.addSeparator(kBom);
    for (qsizetype s = 0; s < sectionCount(); ++s) {
        pieces.addSeparator("[");
        pieces.add(name(s));
        pieces.addSeparator("]\r\n");
        for (qsizetype l = 0; l < lineCount(s); ++l) {
            const Line& ln = line(s, l);
            if (!ln.isBare()) {
                pieces.add(text(ln.key));
                pieces.addSeparator("=");
            }
            pieces.add(text(ln.value));
            pieces.addSeparator("\r\n");
        }
        pieces.addSeparator("\r\n");
    }
    return pieces.take();
}

} // namespace pomelk
