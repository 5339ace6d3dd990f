#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pomelk {

// A section of an INI text: its name and its entries in order. An entry is a key line,
// name "=" value, or a bare line that holds no "=".
struct IniSection {
    QString name;
    QStringList entries;

    bool operator==(const IniSection&) const = default;
};
using IniSections = QList<IniSection>;

// The sections of an INI text. Lines end at CR LF, CR or LF, and a NUL ends the text. Each
// line is trimmed of characters up to U+0020; empty lines, ";" comments and lines before the
// first "[name]" header are dropped; a header always opens a new section; a line with "=" is
// kept as its trimmed key, "=", and its trimmed value.
IniSections parseIniText(QStringView text);

// Each section as its "[name]" header, its entries and one empty line, every line ending in
// CR LF.
QString buildIniText(const IniSections& sections);

// Case-insensitive lookups by Unicode upper-casing, the first match counting: the index of
// the section, or of the key line whose text before its first "=" is the key; -1 for none.
qsizetype findSection(const IniSections& sections, QStringView name);
qsizetype findKey(const IniSection& section, QStringView key);

} // namespace pomelk
