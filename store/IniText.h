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

// The name as sections and keys are compared: Unicode upper-casing of the whole name, which
// may change its length (ß becomes SS).
QString upperName(QStringView name);

// The same for a name of ASCII and Japanese characters only, where each character maps to
// one: writes name.size() characters to out and returns true. False for any other name.
bool upperSimpleName(QStringView name, QChar* out);

} // namespace pomelk
