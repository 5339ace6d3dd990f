#include "TMemIniFile.h"

#include "FileAccess.h"
#include "Utf8Text.h"
#include "ValueText.h"

#include <utility>

namespace pomelk {
namespace {

// A settings file of ten keys takes a few hundred bytes, and one that a user keeps notes in
// a few kilobytes; one of gigabytes is no settings file, and is never read into memory.
constexpr qsizetype kMaxBytes = 16 * 1024 * 1024;

// Lines and names are trimmed of blanks and control characters, U+0020 and below.
QStringView trimmed(QStringView text) {
    while (!text.isEmpty() && text.front().unicode() <= 0x20)
        text = text.sliced(1);
    while (!text.isEmpty() && text.back().unicode() <= 0x20)
        text.chop(1);
    return text;
}

// A name as the file holds it: a lone surrogate, which UTF-8 cannot hold, becomes "?".
QString asWritten(QStringView name) {
    QString kept = name.toString();
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (kept[i].isHighSurrogate() && i + 1 < kept.size() && kept[i + 1].isLowSurrogate())
            ++i;
        else if (kept[i].isSurrogate())
            kept[i] = u'?';
    }
    return kept;
}

// Names are compared by their Unicode upper case, which may change their length (ß is SS).
QString folded(QStringView name) {
    return asWritten(name).toUpper();
}

} // namespace

TMemIniFile::TMemIniFile(QString path, RegionalTime regional, HeldFileWait wait)
    : path_(std::move(path)), regional_(std::move(regional)) {
    if (const auto bytes = readWholeFile(path_, kMaxBytes, nullptr, wait))
        load(decodeUtf8File(*bytes));
}

// Lines end at CR LF, CR or LF; empty lines, ";" comments and lines before the first header
// are dropped.
void TMemIniFile::load(QString text) {
    // A NUL ends the text.
    if (const qsizetype nul = text.indexOf(QChar(u'\0')); nul >= 0)
        text.truncate(nul);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QStringView raw : QStringView(text).tokenize(u'\n')) {
        const QStringView line = trimmed(raw);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // Also when a section of that name is there already.
            sections_.append({trimmed(line.sliced(1, line.size() - 2)).toString(), {}});
        } else if (!sections_.isEmpty()) {
            const qsizetype eq = line.indexOf(u'=');
            QString kept = trimmed(line.first(eq < 0 ? line.size() : eq)).toString();
            if (eq >= 0)
                kept.append(u'=').append(trimmed(line.sliced(eq + 1)));
            sections_.last().lines.append(kept);
        }
    }
}

// The first section of the name, or -1.
qsizetype TMemIniFile::findSection(QStringView name) const {
    const QString wanted = folded(name);
    for (qsizetype s = 0; s < sections_.size(); ++s) {
        if (sections_[s].name.toUpper() == wanted)
            return s;
    }
    return -1;
}

// The section's first key line of the name, or -1; bare lines have no key.
qsizetype TMemIniFile::findKey(qsizetype section, QStringView ident) const {
    const QString wanted = folded(ident);
    const QStringList& lines = sections_[section].lines;
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const qsizetype eq = lines[l].indexOf(u'=');
        if (eq >= 0 && lines[l].first(eq).toUpper() == wanted)
            return l;
    }
    return -1;
}

QString TMemIniFile::value(QStringView section, QStringView ident) const {
    const qsizetype s = findSection(section);
    const qsizetype k = s < 0 ? -1 : findKey(s, ident);
    if (k < 0)
        return {};
    const QString& line = sections_[s].lines[k];
    return line.sliced(line.indexOf(u'=') + 1);
}

void TMemIniFile::setValue(QStringView section, QStringView ident, const QString& value) {
    qsizetype s = findSection(section);
    if (s < 0) {
        sections_.append({asWritten(section), {}});
        s = sections_.size() - 1;
    }
    // The line's key is its text before the first "=", which is the ident only when the ident
    // holds none; an earlier line of that key stays the one found.
    const QString line = asWritten(ident) + u'=' + value;
    const qsizetype k = findKey(s, ident);
    if (k < 0)
        sections_[s].lines.append(line);
    else
        sections_[s].lines[k] = line;
}

std::int32_t TMemIniFile::ReadInteger(QStringView section, QStringView ident,
                                      std::int32_t def) const {
    return parseInteger(value(section, ident)).value_or(def);
}

bool TMemIniFile::ReadBool(QStringView section, QStringView ident, bool def) const {
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

DateTime TMemIniFile::ReadTime(QStringView section, QStringView ident, DateTime def) const {
    return parseTimeOfDay(value(section, ident), regional_).value_or(def);
}

void TMemIniFile::WriteInteger(QStringView section, QStringView ident, std::int32_t value) {
    setValue(section, ident, integerText(value));
}

void TMemIniFile::WriteBool(QStringView section, QStringView ident, bool value) {
    setValue(section, ident, boolText(value));
}

void TMemIniFile::WriteTime(QStringView section, QStringView ident, DateTime value) {
    setValue(section, ident, timeOfDayText(value, regional_));
}

// Each section as its "[name]" header, its lines and one empty line, all ending in CR LF.
void TMemIniFile::UpdateFile(HeldFileWait wait) {
    const QString crLf = QStringLiteral("\r\n");
    QString text;
    for (const Section& section : std::as_const(sections_)) {
        text.append(u'[').append(section.name).append(u']').append(crLf);
        for (const QString& line : section.lines)
            text.append(line).append(crLf);
        text.append(crLf);
    }
    writeWholeFile(path_, encodeUtf8File(text), {}, wait);
}

} // namespace pomelk
