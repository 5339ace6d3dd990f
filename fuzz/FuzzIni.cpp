// The settings file. Any bytes either load or fail with the encoding error alone, exactly when
// they are not UTF-8. A loaded file written back and loaded again gives the same sections.
// Reads and writes find the first section and the first key line of a name, compared
// upper-cased, as the plain rule below does on the decoded text, and the written file is the
// copy so changed.
#include "FuzzSupport.h"
#include "IniModel.h"
#include "store/Errors.h"
#include "store/TMemIniFile.h"
#include "store/Utf8Text.h"
#include "store/ValueText.h"

#include <QStringList>
#include <optional>

namespace {

using namespace pomelk;
using namespace pomelk::fuzz;

struct Place {
    qsizetype section = -1;
    qsizetype entry = -1;
};

// The lookup rule as plainly as it reads.
Place find(const ModelSections& sections, QStringView section, QStringView key) {
    const QString s = section.toString().toUpper();
    const QString k = key.toString().toUpper();
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (sections[i].name.toUpper() != s)
            continue;
        const QStringList& entries = sections[i].lines;
        for (qsizetype j = 0; j < entries.size(); ++j) {
            const qsizetype eq = entries[j].indexOf(u'=');
            if (eq >= 0 && entries[j].first(eq).toUpper() == k)
                return {i, j};
        }
        return {i, -1};
    }
    return {};
}

QString valueAt(const ModelSections& sections, Place p) {
    if (p.entry < 0)
        return {};
    const QString& line = sections[p.section].lines[p.entry];
    return line.sliced(line.indexOf(u'=') + 1);
}

void write(ModelSections& sections, QStringView section, QStringView key, const QString& value) {
    Place p = find(sections, section, key);
    if (p.section < 0) {
        sections.append({section.toString(), {}});
        p.section = sections.size() - 1;
    }
    const QString line = key.toString() + u'=' + value;
    if (p.entry < 0)
        sections[p.section].lines.append(line);
    else
        sections[p.section].lines[p.entry] = line;
}

// The names in the file, in other letter cases too, and one that is nowhere.
QStringList namesIn(const ModelSections& sections) {
    QStringList names{QStringLiteral("System")};
    for (const ModelSection& s : sections) {
        names << s.name;
        for (const QString& e : s.lines) {
            const qsizetype eq = e.indexOf(u'=');
            names << (eq >= 0 ? e.first(eq) : e);
        }
        if (names.size() > 12)
            break;
    }
    const qsizetype found = names.size();
    for (qsizetype i = 0; i < found; ++i)
        names << names[i].toLower() << names[i].toUpper();
    return names;
}

constexpr std::int32_t kDefault = -7;
const DateTime kNoTime = DateTime::fromMs(-1);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = scratchFile(QStringLiteral("settings.ini"));
    writeFile(path, bytes);

    std::optional<QString> text;
    try {
        text = decodeUtf8File(bytes);
    } catch (const EEncodingError&) {
    }
    std::optional<TMemIniFile> ini;
    try {
        ini.emplace(path, RegionalTime{});
    } catch (const EEncodingError&) {
        require(!text, "a UTF-8 file loads");
        require(readFile(path) == bytes, "a file that fails to load is left as it was");
        return 0;
    }
    require(text.has_value(), "a file that is not UTF-8 fails to load");

    ModelSections model = parseModel(*text);
    require(parseModel(buildModel(model)) == model,
            "a loaded file written back and loaded again gives the same sections");

    const QStringList names = namesIn(model);
    int n = 0;
    for (const QString& section : names) {
        for (const QString& key : names) {
            if (++n > 200)
                break;
            const QString value = valueAt(model, find(model, section, key));
            require(ini->ReadInteger(section, key, kDefault) ==
                        parseInteger(value).value_or(kDefault),
                    "ReadInteger reads the first key line of the name");
            require(ini->ReadTime(section, key, kNoTime) ==
                        parseTimeOfDay(value, RegionalTime{}).value_or(kNoTime),
                    "ReadTime reads the first key line of the name");
            if (n % 7 == 0) {
                ini->WriteInteger(section, key, n);
                write(model, section, key, integerText(n));
            }
        }
    }
    ini->UpdateFile();
    require(readFile(path) == encodeUtf8File(buildModel(model)),
            "the written file is the loaded one with the writes made by the rule");
    return 0;
}
