#include "TMemIniFile.h"

#include "FileAccess.h"
#include "Utf8Text.h"
#include "ValueText.h"

#include <QVarLengthArray>
#include <utility>

namespace pomelk {
namespace {

// Where the upper-cased name stands in the index, or -1; most names are upper-cased on the
// stack, so a lookup allocates nothing.
qsizetype lookUp(const QHash<QString, qsizetype>& index, QStringView name) {
    QVarLengthArray<QChar, 128> upper(name.size());
    if (upperSimpleName(name, upper.data()))
        return index.value(QString::fromRawData(upper.constData(), upper.size()), -1);
    return index.value(upperName(name), -1);
}

} // namespace

TMemIniFile::TMemIniFile(QString path, RegionalTime regional)
    : path_(std::move(path)), regional_(std::move(regional)) {
    if (fileExists(path_))
        sections_ = parseIniText(decodeUtf8File(readWholeFile(path_)));
    indexSections();
}

void TMemIniFile::indexSections() {
    // Walking backwards lets the first of several equal names overwrite the later ones.
    sectionIndex_.reserve(sections_.size());
    keyIndexes_.resize(static_cast<std::size_t>(sections_.size()));
    for (qsizetype s = sections_.size() - 1; s >= 0; --s) {
        const IniSection& section = sections_.at(s);
        sectionIndex_.insert(upperName(section.name), s);
        NameIndex& keys = keyIndexes_[static_cast<std::size_t>(s)];
        keys.reserve(section.entries.size());
        for (qsizetype k = section.entries.size() - 1; k >= 0; --k) {
            const QString& entry = section.entries.at(k);
            const qsizetype eq = entry.indexOf(u'=');
            if (eq >= 0)
                keys.insert(upperName(QStringView(entry).first(eq)), k);
        }
    }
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

QStringView TMemIniFile::value(QStringView section, QStringView ident) const {
    const qsizetype s = lookUp(sectionIndex_, section);
    if (s < 0)
        return {};
    const qsizetype k = lookUp(keyIndexes_[static_cast<std::size_t>(s)], ident);
    if (k < 0)
        return {};
    const QString& line = sections_.at(s).entries.at(k);
    return QStringView(line).sliced(line.indexOf(u'=') + 1);
}

void TMemIniFile::setValue(QStringView section, QStringView ident, const QString& value) {
    const QString sectionName = upperName(section);
    qsizetype s = sectionIndex_.value(sectionName, -1);
    if (s < 0) {
        s = sections_.size();
        sections_.append({section.toString(), {}});
        sectionIndex_.insert(sectionName, s);
        keyIndexes_.emplace_back();
    }
    QStringList& entries = sections_[s].entries;
    NameIndex& keys = keyIndexes_[static_cast<std::size_t>(s)];
    QString line = ident.toString() + u'=' + value;
    const qsizetype found = lookUp(keys, ident);
    if (found >= 0) {
        entries[found] = std::move(line);
        return;
    }
    // The new line's key is its text before the first "=", which is the ident only when the
    // ident holds none; an earlier line of that key stays the one found.
    const QString key = upperName(QStringView(line).first(line.indexOf(u'=')));
    if (!keys.contains(key))
        keys.insert(key, entries.size());
    entries.append(std::move(line));
}

} // namespace pomelk
