/*
 * Builds the interface font from a list of families that Qt tries in order.
 */
#include "Fonts.h"

#include <QStringList>

namespace pomelk {

QFont uiFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Meiryo UI"), QStringLiteral("Noto Sans CJK JP")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace pomelk
