#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

namespace pomelk {

// The sections and lines of an INI file, held as pieces of the file's own UTF-8 bytes: loading
// splits the bytes without copying them, changes are kept apart from them, and the text is
// written back from the pieces where they lie. A section has a name and lines in order; a
// line is a key line, key "=" value, or a bare line that holds no "=".
class IniText {
public:
    // A piece of the text, by offsets: into the file's bytes, then on into the changes'.
    struct Span {
        qsizetype begin = 0;
        qsizetype end = 0;
    };
    struct Line {
        Span key;   // begins at -1 on a bare line
        Span value; // a bare line's whole text
        bool isBare() const { return key.begin < 0; }
    };

    IniText() = default;

    // The text from `start` on, which must be UTF-8. Lines end at CR LF, CR or LF, and a NUL
    // ends the text. Each line is trimmed of characters up to U+0020; empty lines, ";"
    // comments and lines before the first "[name]" header are dropped; a header always opens a
    // new section; a line with "=" is kept as its trimmed key and its trimmed value.
    IniText(QByteArray bytes, qsizetype start);

    qsizetype sectionCount() const { return static_cast<qsizetype>(sections_.size()); }
    QByteArrayView name(qsizetype section) const { return text(sections_[index(section)].name); }
    qsizetype lineCount(qsizetype section) const;
    const Line& line(qsizetype section, qsizetype line) const;
    QByteArrayView text(Span span) const;

    // A new last section; returns its place.
    qsizetype appendSection(QByteArrayView name);
    // A key line from its text, key "=" value, split at the first "=", which it must hold.
    void replaceLine(qsizetype section, qsizetype line, QByteArrayView keyLine);
    // Returns the new line's place in the section, its last.
    qsizetype appendLine(qsizetype section, QByteArrayView keyLine);

    // The byte-order mark, then each section as its "[name]" header, its lines and one empty
    // line, every line ending in CR LF: as pieces of the copy's own bytes, which stay valid
    // while the copy is unchanged. Where the written text is the same as the file's, a run of
    // lines is one piece.
    std::vector<QByteArrayView> filePieces() const;

private:
    struct Section {
        Span name;
        qsizetype first = 0; // its loaded lines stand together in lines_
        qsizetype loaded = 0;
        std::vector<Line> appended;
    };

    static std::size_t index(qsizetype i) { return static_cast<std::size_t>(i); }
    void addLine(qsizetype begin, qsizetype end);
    Line addText(QByteArrayView keyLine);
    Line& lineRef(qsizetype section, qsizetype line);

    QByteArray file_;
    QByteArray changes_; // the text of the names and lines written since
    std::vector<Line> lines_;
    std::vector<Section> sections_;
};

} // namespace pomelk
