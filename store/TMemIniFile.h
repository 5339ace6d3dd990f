#pragma once

#include "IniText.h"
#include "RegionalTime.h"
#include "clock/DateTime.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

namespace pomelk {

// An in-memory copy of an INI file. The file is read whole when the copy is made and written
// whole by UpdateFile; no file stays open in between, and destroying the copy never writes.
class TMemIniFile {
public:
    // Loads the file, or starts empty when no file is at the path. Throws EFOpenError when
    // the file cannot be read and EEncodingError when it is not UTF-8. Times are read and
    // written under the regional settings given.
    explicit TMemIniFile(QString path, RegionalTime regional = currentRegionalTime());

    // The value of the key, or the default when the key is missing or its text is no value
    // of the type.
    std::int32_t ReadInteger(QStringView section, QStringView ident, std::int32_t def) const;
    bool ReadBool(QStringView section, QStringView ident, bool def) const;
    DateTime ReadTime(QStringView section, QStringView ident, DateTime def) const;

    // Change the copy only: the key line is replaced in place, or appended to its section,
    // which is appended to the file when missing.
    void WriteInteger(QStringView section, QStringView ident, std::int32_t value);
    void WriteBool(QStringView section, QStringView ident, bool value);
    void WriteTime(QStringView section, QStringView ident, DateTime value);

    // Writes the whole copy to the file. Throws EFCreateError and EWriteError.
    void UpdateFile();

private:
    // Upper-cased names to the place of the first section, or the first key line within a
    // section, that bears them: every lookup takes constant time, however large the file.
    using NameIndex = QHash<QString, qsizetype>;

    QStringView value(QStringView section, QStringView ident) const;
    void setValue(QStringView section, QStringView ident, const QString& value);
    void indexSections();

    QString path_;
    RegionalTime regional_;
    IniSections sections_;
    NameIndex sectionIndex_;
    std::vector<NameIndex> keyIndexes_; // one for each section, in their order
};

} // namespace pomelk
