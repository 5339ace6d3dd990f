#include "IniText.h"

namespace pomelk {
namespace {

QStringView trimmed(QStringView s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && s.at(end - 1).unicode() <= 0x20)
        --end;
    return s.sliced(begin, end - begin);
}

bool sameName(QStringView a, QStringView b) {
    return a.toString().toUpper() == b.toString().toUpper();
}

void addLine(IniSections& sections, QStringView rawLine) {
    const QStringView line = trimmed(rawLine);
    if (line.isEmpty() || line.startsWith(u';'))
        return;
    if (line.startsWith(u'[') && line.endsWith(u']')) {
        sections.append({trimmed(line.sliced(1, line.size() - 2)).toString(), {}});
        return;
    }
    if (sections.isEmpty())
        return;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        sections.last().entries.append(line.toString());
    else
        sections.last().entries.append(trimmed(line.first(eq)).toString() + u'=' +
                                       trimmed(line.sliced(eq + 1)).toString());
}

} // namespace

IniSections parseIniText(QStringView text) {
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0)
        text = text.first(nul);
    IniSections sections;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        addLine(sections, text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        addLine(sections, text.sliced(start));
    return sections;
}

QString buildIniText(const IniSections& sections) {
    const QString crLf = QStringLiteral("\r\n");
    QString text;
    for (const IniSection& section : sections) {
        text += u'[' + section.name + u']' + crLf;
        for (const QString& entry : section.entries)
            text += entry + crLf;
        text += crLf;
    }
    return text;
}

qsizetype findSection(const IniSections& sections, QStringView name) {
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (sameName(sections.at(i).name, name))
            return i;
    }
    return -1;
}

qsizetype findKey(const IniSection& section, QStringView key) {
    for (qsizetype i = 0; i < section.entries.size(); ++i) {
        const QString& entry = section.entries.at(i);
        const qsizetype eq = entry.indexOf(u'=');
        if (eq >= 0 && sameName(QStringView(entry).first(eq), key))
            return i;
    }
    return -1;
}

} // namespace pomelk
