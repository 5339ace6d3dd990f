#include "TMemIniFile.h"

#include "FileAccess.h"
#include "Utf8Text.h"
#include "ValueText.h"

#include <QHashSeed>
#include <utility>

namespace pomelk {

TMemIniFile::TMemIniFile(QString path, RegionalTime regional)
    : path_(std::move(path)), regional_(std::move(regional)), seed_(QHashSeed::globalSeed()) {
    if (fileExists(path_)) {
        QByteArray bytes = readWholeFile(path_);
        const qsizetype start = utf8TextStart(bytes);
        text_ = IniText(std::move(bytes), start);
    }
    indexText();
}

void TMemIniFile::indexText() {
    qsizetype lines = 0;
    for (qsizetype s = 0; s < text_.sectionCount(); ++s)
        lines += text_.lineCount(s);
    sections_.reserve(text_.sectionCount());
    keys_.reserve(lines);
    for (qsizetype s = 0; s < text_.sectionCount(); ++s) {
        // The keys of a section that an earlier one of its name hides are never looked up.
        if (findSection(FoldedName(text_.name(s))).found())
            continue;
        addSection(s);
        for (qsizetype l = 0; l < text_.lineCount(s); ++l)
            addKey(s, l);
    }
}

qsizetype TMemIniFile::findSection(QStringView name) const {
    if (lastSection_ >= 0 && name == lastSectionName_)
        return lastSection_;
    const qsizetype found = findSection(FoldedName(name)).section;
    if (found >= 0) {
        lastSectionName_ = name.toString();
        lastSection_ = found;
    }
    return found;
}

TMemIniFile::Place TMemIniFile::findSection(const FoldedName& name) const {
    return sections_.find(name.hash(seed_),
                          [&](Place p) { return name.isFoldOf(text_.name(p.section)); });
}

TMemIniFile::Place TMemIniFile::findKey(qsizetype section, const FoldedName& name) const {
    return keys_.find(name.hash(seed_ ^ static_cast<std::size_t>(section)), [&](Place p) {
        return p.section == section && name.isFoldOf(text_.text(text_.line(p.section, p.line).key));
    });
}

void TMemIniFile::addSection(qsizetype section) {
    const FoldedName name(text_.name(section));
    sections_.add(name.hash(seed_), {section, -1},
                  [&](Place p) { return name.isFoldOf(text_.name(p.section)); });
}

void TMemIniFile::addKey(qsizetype section, qsizetype line) {
    const IniText::Line& keyLine = text_.line(section, line);
    if (keyLine.isBare())
        return;
    const FoldedName name(text_.text(keyLine.key));
    keys_.add(name.hash(seed_ ^ static_cast<std::size_t>(section)), {section, line}, [&](Place p) {
        return p.section == section && name.isFoldOf(text_.text(text_.line(p.section, p.line).key));
    });
}

std::int32_t TMemIniFile::ReadInteger(QStringView section, QStringView ident,
                                      std::int32_t def) const {
    const QByteArrayView text = value(section, ident);
    return parseInteger(QUtf8StringView(text.data(), text.size())).value_or(def);
}

bool TMemIniFile::ReadBool(QStringView section, QStringView ident, bool def) const {
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

DateTime TMemIniFile::ReadTime(QStringView section, QStringView ident, DateTime def) const {
    return parseTimeOfDay(utf8Text(value(section, ident)), regional_).value_or(def);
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

void TMemIniFile::UpdateFile() {
    writeWholeFile(path_, text_.fileBytes());
}

QByteArrayView TMemIniFile::value(QStringView section, QStringView ident) const {
    const qsizetype s = findSection(section);
    if (s < 0)
        return {};
    const Place k = findKey(s, FoldedName(ident));
    if (!k.found())
        return {};
    return text_.text(text_.line(k.section, k.line).value);
}

void TMemIniFile::setValue(QStringView section, QStringView ident, const QString& value) {
    qsizetype s = findSection(section);
    if (s < 0) {
        s = text_.appendSection(section.toUtf8());
        addSection(s);
    }
    // Names are kept as they are written, a lone surrogate as "?".
    const QByteArray line = ident.toUtf8() + '=' + value.toUtf8();
    const Place found = findKey(s, FoldedName(ident));
    if (found.found()) {
        text_.replaceLine(s, found.line, line);
        return;
    }
    // The new line's key is its text before the first "=", which is the ident only when the
    // ident holds none; an earlier line of that key stays the one found.
    addKey(s, text_.appendLine(s, line));
}

} // namespace pomelk
