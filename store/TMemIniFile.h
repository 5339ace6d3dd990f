#pragma once

#include "IniNames.h"
#include "IniText.h"
#include "RegionalTime.h"
#include "clock/DateTime.h"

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
    QByteArrayView value(QStringView section, QStringView ident) const;
    void setValue(QStringView section, QStringView ident, const QString& value);
    void indexText();
    qsizetype findSection(QStringView name) const;
    qsizetype findSection(const FoldedName& name) const;
    qsizetype findKey(qsizetype section, const FoldedName& name) const;
    void addSection(qsizetype section);
    void addKey(qsizetype section, qsizetype line);

    QString path_;
    RegionalTime regional_;
    IniText text_;
    // The first section of each name, and for each section the first key line of each name
    // within it: every lookup takes constant time, however large the file, and looks in a
    // table no larger than its section.
    NameIndex sections_;
    std::vector<NameIndex> keys_;
    std::size_t seed_;
    // The last section found by name, as its keys are mostly read together.
    mutable QString lastSectionName_;
    mutable qsizetype lastSection_ = -1;
};

} // namespace pomelk
