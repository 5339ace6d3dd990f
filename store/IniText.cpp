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

// Hiragana, katakana and the CJK ideographs, with their symbols and punctuation.
constexpr char16_t kCaselessFirst = 0x3000;
constexpr char16_t kCaselessLast = 0x9FFF;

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
    QStringList& entries = sections.last().entries;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) {
        entries.append(line.toString());
        return;
    }
    const QStringView key = trimmed(line.first(eq));
    const QStringView value = trimmed(line.sliced(eq + 1));
    // Most lines are in the written form already and are taken whole.
    if (key.size() + 1 + value.size() == line.size()) {
        entries.append(line.toString());
        return;
    }
    QString joined;
    joined.reserve(key.size() + 1 + value.size());
    entries.append(joined.append(key).append(u'=').append(value));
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
    constexpr QStringView crLf = u"\r\n";
    qsizetype size = 0;
    for (const IniSection& section : sections) {
        size += section.name.size() + 2 + 2 * crLf.size();
        for (const QString& entry : section.entries)
            size += entry.size() + crLf.size();
    }
    QString text;
    text.reserve(size);
    for (const IniSection& section : sections) {
        text.append(u'[').append(section.name).append(u']').append(crLf);
        for (const QString& entry : section.entries)
            text.append(entry).append(crLf);
        text.append(crLf);
    }
    return text;
}

bool upperSimpleName(QStringView name, QChar* out) {
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            *out++ = QChar(u - u'a' + u'A');
        else if (u < 0x80 || (u >= kCaselessFirst && u <= kCaselessLast))
            *out++ = c;
        else
            return false;
    }
    return true;
}

QString upperName(QStringView name) {
    QString upper(name.size(), Qt::Uninitialized);
    if (upperSimpleName(name, upper.data()))
        return upper;
    // Qt's full mapping is many times slower.
    return name.toString().toUpper();
}

} // namespace pomelk
