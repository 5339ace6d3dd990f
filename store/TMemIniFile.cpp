#include "TMemIniFile.h"

#include "FileAccess.h"
#include "Utf8Text.h"
#include "ValueText.h"

#include <utility>

namespace pomelk {

TMemIniFile::TMemIniFile(QString path, RegionalTime regional)
    : path_(std::move(path)), regional_(std::move(regional)) {
    if (fileExists(path_))
        sections_ = parseIniText(decodeUtf8File(readWholeFile(path_)));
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

void TMemIniFile::UpdateFile() {
    writeWholeFile(path_, encodeUtf8File(buildIniText(sections_)));
}

QString TMemIniFile::value(QStringView section, QStringView ident) const {
    const qsizetype s = findSection(sections_, section);
    if (s < 0)
        return {};
    const IniSection& found = sections_.at(s);
    const qsizetype k = findKey(found, ident);
    if (k < 0)
        return {};
    const QString& line = found.entries.at(k);
    return line.sliced(line.indexOf(u'=') + 1);
}

void TMemIniFile::setValue(QStringView section, QStringView ident, const QString& value) {
    qsizetype s = findSection(sections_, section);
    if (s < 0) {
        sections_.append({section.toString(), {}});
        s = sections_.size() - 1;
    }
    IniSection& target = sections_[s];
    const QString line = ident.toString() + u'=' + value;
    const qsizetype k = findKey(target, ident);
    if (k < 0)
        target.entries.append(line);
    else
        target.entries[k] = line;
}

} // namespace pomelk
