#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace pomelk::test {

// Names for the rows of parameterised tests, so that each test's name is readable and the
// same in every build. Test names may hold only letters, digits and "_".

// A text as a name: letters and digits stay, a blank becomes "_", the signs the tables use get
// words, and any other character its code point ("U5348" for 午). Two texts that would give
// one name make GoogleTest refuse the table at start.
inline std::string textName(QStringView text) {
    if (text.isEmpty())
        return "Empty";
    std::string name;
    for (const char32_t c : text.toUcs4()) {
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) {
            name += static_cast<char>(c);
            continue;
        }
        switch (c) {
        case u' ':
        case u'_':
            name += '_';
            break;
        case u'+':
            name += "Plus";
            break;
        case u'-':
            name += "Minus";
            break;
        case u':':
            name += "Colon";
            break;
        case u'.':
            name += "Dot";
            break;
        case u',':
            name += "Comma";
            break;
        case u'$':
            name += "Dollar";
            break;
        case u'"':
            name += "Quote";
            break;
        case u';':
            name += "Semicolon";
            break;
        case u'/':
            name += "Slash";
            break;
        case u'\\':
            name += "Backslash";
            break;
        case u'=':
            name += "Equals";
            break;
        case u'#':
            name += "Hash";
            break;
        case u'[':
            name += "Open";
            break;
        case u']':
            name += "Close";
            break;
        default:
            name += QStringLiteral("U%1").arg(c, 0, 16).toUpper().toStdString();
        }
    }
    return name;
}

inline std::string textName(const char16_t* text) {
    return textName(QStringView(text));
}

// 32-bit numbers as a name, "_" between them and "m" for a minus: {0, 22, -1} gives
// "0_22_m1".
inline std::string numbersName(std::initializer_list<std::int64_t> numbers) {
    std::string name;
    for (const std::int64_t n : numbers) {
        if (!name.empty())
            name += '_';
        name += n < 0 ? "m" + std::to_string(-n) : std::to_string(n);
    }
    return name;
}

} // namespace pomelk::test
