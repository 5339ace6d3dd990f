/*
 * Changes window flags in place and derives a placement in device pixels from Qt's figures alone.
 */
#include "WindowSystem.h"

#include "DevicePixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace pomelk {

void setWindowFlagLive(QWidget* window, Qt::WindowType flag, bool on) {
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(flag, on);
    // Without a native window there is nothing to re-create, so the ordinary call serves.
    if (window->windowHandle() == nullptr) {
        window->setWindowFlags(flags);
        return;
    }
    // This records the flags in the widget only; the native window gets them from setFlags.
    window->overrideWindowFlags(flags);
    window->windowHandle()->setFlags(flags);
}

DevicePlacement qtDevicePlacement(const QWidget* window) {
    DevicePlacement placement;
    placement.scale = window->devicePixelRatioF();
    placement.screenOrigin = window->screen()->geometry().topLeft();
    placement.frameTopLeft =
        toDevicePixels(window->frameGeometry().topLeft(), placement.scale, placement.screenOrigin);
    placement.clientTopLeft =
        toDevicePixels(window->geometry().topLeft(), placement.scale, placement.screenOrigin);
    placement.clientSize = toDevicePixels(window->size(), placement.scale);
    // These figures tell of no resize increments, so one pixel stands for none.
    placement.sizeStep = QSize(1, 1);
    return placement;
}

bool canPlaceWindows() {
    return !QGuiApplication::platformName().startsWith(u"wayland");
}

} // namespace pomelk
