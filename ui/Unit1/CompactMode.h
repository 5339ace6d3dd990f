#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>

namespace pomelk {

// The window's outer and client size as last recorded.
struct RecordedGeometry {
    std::int32_t iFormH = 0;
    std::int32_t iFormW = 0;
    std::int32_t iClieH = 0;
    std::int32_t iClieW = 0;
};

// How far the client area lies from the bordered window's outer top-left corner. Where the
// platform reports the frame, its real left and top edges. Otherwise the frame is taken to be
// D thick at the left, right and bottom, D being half the width difference truncated toward
// zero, with the rest of the height difference above the client area.
QPoint clientOffset(const RecordedGeometry& g, const QMargins& frame);

// The outer top-left corner and the client area after a switch between bordered and compact
// mode, such that the client area neither moves nor changes size on the screen. `frame` is
// the bordered window's frame in both directions.
struct ModeSwitch {
    QPoint outerTopLeft;
    QRect client;
};
ModeSwitch toCompactMode(QPoint outerTopLeft, const RecordedGeometry& g, const QMargins& frame);
ModeSwitch toBorderedMode(QPoint outerTopLeft, const RecordedGeometry& g, const QMargins& frame);

} // namespace pomelk
