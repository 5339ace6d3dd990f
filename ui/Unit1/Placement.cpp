/*
 * Works out window positions and sizes from plain numbers and rectangles, without touching a
 * window or the settings; the form's start-up and close supply both.
 */
#include "Placement.h"

#include "platform/DevicePixels.h"

#include <algorithm>
#include <cmath>

namespace pomelk {

int centringDefault(int workAreaExtent, int windowExtent) {
    return static_cast<int>(std::floor(workAreaExtent / 2.0 - windowExtent / 2.0));
}

bool isOffEveryScreen(const QRect& window, const QList<QRect>& screens) {
    // One shared pixel counts as showing; an empty screen list gives true.
    return std::none_of(screens.begin(), screens.end(),
                        [&](const QRect& screen) { return screen.intersects(window); });
}

namespace {

int storedExtent(int given, int device, int step, qreal scale) {
    const int asked = toDevicePixels(given, scale);
    // With 450 asked and a step of 2, 449 and 450 keep the given extent, while 448 or 451 is
    // converted back.
    return device <= asked && device > asked - step ? given : fromDevicePixels(device, scale);
}

} // namespace

QSize storedClientSize(QSize given, QSize device, QSize step, qreal scale) {
    return {storedExtent(given.width(), device.width(), step.width(), scale),
            storedExtent(given.height(), device.height(), step.height(), scale)};
}

} // namespace pomelk
