/*
 * Converts the window's corner between modes by adding or subtracting one shared offset, so equal
 * inputs make the two switches exact inverses.
 */
#include "CompactMode.h"

namespace pomelk {

QPoint clientOffset(const RecordedGeometry& g, const QMargins& frame) {
    if (!frame.isNull())
        return {frame.left(), frame.top()};
    // Outer 316 x 339 around client 300 x 300 gives d = 8 and a top of 31.
    const auto d = static_cast<std::int32_t>((g.iFormW - g.iClieW) / 2.0);
    return {d, g.iFormH - g.iClieH - d};
}

ModeSwitch toCompactMode(QPoint outerTopLeft, const RecordedGeometry& g, const QMargins& frame) {
    const QPoint compact = outerTopLeft + clientOffset(g, frame);
    return {compact, QRect(compact, QSize(g.iClieW, g.iClieH))};
}

ModeSwitch toBorderedMode(QPoint outerTopLeft, const RecordedGeometry& g, const QMargins& frame) {
    return {outerTopLeft - clientOffset(g, frame), QRect(outerTopLeft, QSize(g.iClieW, g.iClieH))};
}

} // namespace pomelk
