#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

namespace pomelk {

// Qt's device-independent pixels and the device pixels of the display server or of Windows,
// converted as Qt converts them: a length is multiplied or divided by the scale and rounded
// once (half a pixel away from zero); a place is counted from the screen's top-left corner,
// which both share. A place stored from device pixels comes back unchanged through the other
// way at any scale of 1 or more.
int toDevicePixels(int independent, qreal scale);
int fromDevicePixels(int device, qreal scale);

QSize toDevicePixels(QSize independent, qreal scale);
QSize fromDevicePixels(QSize device, qreal scale);

QMargins toDevicePixels(const QMargins& independent, qreal scale);
QMargins fromDevicePixels(const QMargins& device, qreal scale);

QPoint toDevicePixels(QPoint independent, qreal scale, QPoint screenOrigin);
QPoint fromDevicePixels(QPoint device, qreal scale, QPoint screenOrigin);

// The place and the size, each converted on its own, as Qt asks the system for a geometry.
QRect toDevicePixels(const QRect& independent, qreal scale, QPoint screenOrigin);

// The client area, in device pixels, of a window that has moved onto a screen of another scale
// (`screen`, in device pixels) and keeps its size in device-independent pixels: that size in the
// new scale's device pixels, grown or shrunk from the top-left corner, which moves only as far
// as the centre needs to stay on the screen. Qt gives a window the scale of the screen under its
// centre, so a centre taken across by the new size would change the scale back, and again.
QRect rescaledClientArea(const QRect& client, QSize independentSize, qreal scale,
                         const QRect& screen);

} // namespace pomelk
