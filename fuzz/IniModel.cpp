/*
 * Turns settings text into a list of sections, and such a list back into text. parseModel adds
 * each key or plain line to the section opened last and drops lines that come before any section.
 * buildModel writes names and lines as they stand, ending each section with a blank line that
 * parseModel skips.
 */
#include "IniModel.h"

#include <QRegularExpression>

namespace pomelk::fuzz {
namespace {

// Strips control characters as well as spaces, but leaves wider Unicode spaces such as U+3000.
QString trimmed(const QString& s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && s[end - 1].unicode() <= 0x20)
        --end;
    return s.mid(begin, end - begin);
}

} // namespace

ModelSections parseModel(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    ModelSections sections;
    // Without a NUL, indexOf gives -1, and left(-1) is the whole text.
    const QString untilNul = text.left(text.indexOf(QChar(u'\0')));
    for (const QString& raw : untilNul.split(lineBreak)) {
        const QString line = trimmed(raw);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']'))
            sections.append({trimmed(line.mid(1, line.size() - 2)), {}});
        else if (sections.isEmpty())
            continue;
        else if (const qsizetype eq = line.indexOf(u'='); eq >= 0)
            sections.last().lines.append(trimmed(line.left(eq)) + u'=' + trimmed(line.mid(eq + 1)));
        else
            sections.last().lines.append(line);
    }
    return sections;
}

QString buildModel(const ModelSections& sections) {
    QString text;
    for (const ModelSection& section : sections) {
        text += u'[' + section.name + QStringLiteral("]\r\n");
        for (const QString& line : section.lines)
            text += line + QStringLiteral("\r\n");
        text += QStringLiteral("\r\n");
    }
    return text;
}

} // namespace pomelk::fuzz
