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

} // namespace pomelk
