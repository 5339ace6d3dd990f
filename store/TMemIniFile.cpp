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
    sections_.reserve(text_.sectionCount());
    keys_.resize(static_cast<std::size_t>(text_.sectionCount()));
    for (qsizetype s = 0; s < text_.sectionCount(); ++s) {
        // The keys of a section that an earlier one of its name hides are never looked up.
        if (findSection(FoldedName(text_.name(s))) >= 0)
            continue;
        addSection(s);
        keys_[static_cast<std::size_t>(s)].reserve(text_.lineCount(s));
        for (qsizetype l = 0; l < text_.lineCount(s); ++l)
            addKey(s, l);
    }
}

qsizetype TMemIniFile::findSection(QStringView name) const {
    if (lastSection_ >= 0 && name == lastSectionName_)
        return lastSection_;
    const qsizetype found = findSection(FoldedName(name));
    if (found >= 0) {
        lastSectionName_ = name.toString();
        lastSection_ = found;
    }
    return found;
}

qsizetype TMemIniFile::findSection(const FoldedName& name) const {
    return sections_.find(name.hash(seed_),
                          [&](qsizetype s) { return name.isFoldOf(text_.name(s)); });
}

qsizetype TMemIniFile::findKey(qsizetype section, const FoldedName& name) const {
    return keys_[static_cast<std::size_t>(section)].find(name.hash(seed_), [&](qsizetype l) {
        return name.isFoldOf(text_.text(text_.line(section, l).key));
    });
}

void TMemIniFile::addSection(qsizetype section) {
    const FoldedName name(text_.name(section));
    sections_.add(name.hash(seed_), section,
                  [&](qsizetype s) { return name.isFoldOf(text_.name(s)); });
}

void TMemIniFile::addKey(qsizetype section, qsizetype line) {
    const IniText::Line& keyLine = text_.line(section, line);
    if (keyLine.isBare())
        return;
    const FoldedName name(text_.text(keyLine.key));
    keys_[static_cast<std::size_t>(section)].add(name.hash(seed_), line, [&](qsizetype l) {
        return name.isFoldOf(text_.text(text_.line(section, l).key));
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
    writeWholeFile(path_, text_.filePieces());
}

QByteArrayView TMemIniFile::value(QStringView section, QStringView ident) const {
    const qsizetype s = findSection(section);
    if (s < 0)
        return {};
    const qsizetype k = findKey(s, FoldedName(ident));
    if (k < 0)
        return {};
    return text_.text(text_.line(s, k).value);
}

void TMemIniFile::setValue(QStringView section, QStringView ident, const QString& value) {
    qsizetype s = findSection(section);
    if (s < 0) {
        s = text_.appendSection(section.toUtf8());
        keys_.emplace_back();
        addSection(s);
    }
    // Names are kept as they are written, a lone surrogate as "?".
    const QByteArray line = ident.toUtf8() + '=' + value.toUtf8();
    const qsizetype found = findKey(s, FoldedName(ident));
    if (found >= 0) {
        text_.replaceLine(s, found, line);
        return;
    }
    // The new line's key is its text before the first "=", which is the ident only when the
    // ident holds none; an earlier line of that key stays the one found.
    addKey(s, text_.appendLine(s, line));
}

} // namespace pomelk
