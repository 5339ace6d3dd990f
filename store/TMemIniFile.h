#pragma once

#include "FileAccess.h"
#include "RegionalTime.h"
#include "clock/DateTime.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace pomelk {

// An in-memory copy of an INI file. The file is read whole when the copy is made and written
// whole by UpdateFile; no file stays open in between, and destroying the copy never writes.
class TMemIniFile {
public:
    // Loads the file, or starts empty when no file is at the path (nothing at the name, or a
    // folder). Throws EFOpenError when the file cannot be read or is larger than 16 MiB, and
    // EEncodingError when it is not UTF-8. Times are read and written under the regional
    // settings given. A file that another program holds is waited for as the wait says.
    explicit TMemIniFile(QString path, RegionalTime regional = currentRegionalTime(),
                         HeldFileWait wait = HeldFileWait::Brief);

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
    void UpdateFile(HeldFileWait wait = HeldFileWait::Brief);

private:
    // A key line is held as key "=" value, its key being its text before the first "="; a
    // bare line holds no "=".
    struct Section {
        QString name;
        QStringList lines;
    };

    void load(QString text);
    qsizetype findSection(QStringView name) const;
    qsizetype findKey(qsizetype section, QStringView ident) const;
    QString value(QStringView section, QStringView ident) const;
    void setValue(QStringView section, QStringView ident, const QString& value);

    QString path_;
    RegionalTime regional_;
    QList<Section> sections_;
};

} // namespace pomelk
