/*
 * Converts lengths, sizes, margins and places between device-independent and device pixels. The
 * int overloads do the rounding, and the others pass each part through them. rescaledClientArea
 * uses the size conversion to refit a window on a new screen.
 */
#include "DevicePixels.h"

#include <algorithm>

namespace pomelk {

int toDevicePixels(int independent, qreal scale) {
    return qRound(independent * scale);
}

// The scale must not be zero. At 1.5, 3 becomes 4.5 and so 5 device pixels; 5 / 1.5 is 3.33, which
// gives 3 again.
int fromDevicePixels(int device, qreal scale) {
    return qRound(device / scale);
}

QSize toDevicePixels(QSize independent, qreal scale) {
    return {toDevicePixels(independent.width(), scale),
            toDevicePixels(independent.height(), scale)};
}

QSize fromDevicePixels(QSize device, qreal scale) {
    return {fromDevicePixels(device.width(), scale), fromDevicePixels(device.height(), scale)};
}

QMargins toDevicePixels(const QMargins& independent, qreal scale) {
    return {toDevicePixels(independent.left(), scale), toDevicePixels(independent.top(), scale),
            toDevicePixels(independent.right(), scale),
            toDevicePixels(independent.bottom(), scale)};
}

QMargins fromDevicePixels(const QMargins& device, qreal scale) {
    return {fromDevicePixels(device.left(), scale), fromDevicePixels(device.top(), scale),
            fromDevicePixels(device.right(), scale), fromDevicePixels(device.bottom(), scale)};
}

QPoint toDevicePixels(QPoint independent, qreal scale, QPoint screenOrigin) {
    // Only the distance from the origin is scaled: at 1.5, x 2020 on a screen starting at 1920
    // becomes 1920 + 150 = 2070.
    const QPoint fromOrigin = independent - screenOrigin;
    return QPoint(toDevicePixels(fromOrigin.x(), scale), toDevicePixels(fromOrigin.y(), scale)) +
           screenOrigin;
}

QPoint fromDevicePixels(QPoint device, qreal scale, QPoint screenOrigin) {
    const QPoint fromOrigin = device - screenOrigin;
    return QPoint(fromDevicePixels(fromOrigin.x(), scale),
                  fromDevicePixels(fromOrigin.y(), scale)) +
           screenOrigin;
}

QRect toDevicePixels(const QRect& independent, qreal scale, QPoint screenOrigin) {
    // Converting the size apart from the place keeps a window's width the same wherever it stands.
    return {toDevicePixels(independent.topLeft(), scale, screenOrigin),
            toDevicePixels(independent.size(), scale)};
}

QRect rescaledClientArea(const QRect& client, QSize independentSize, qreal scale,
                         const QRect& screen) {
    QRect rescaled(client.topLeft(), toDevicePixels(independentSize, scale));
    const QPoint centre = rescaled.center();
    // A centre already on the screen gives a shift of 0. With a right edge of 1919, a centre at
    // 2000 moves by -81. The screen must not be empty, since clamp needs its lower bound no higher
    // than its upper.
    rescaled.translate(std::clamp(centre.x(), screen.left(), screen.right()) - centre.x(),
                       std::clamp(centre.y(), screen.top(), screen.bottom()) - centre.y());
    return rescaled;
}

} // namespace pomelk
