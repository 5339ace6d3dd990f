#include "WindowSystem.h"

#include <QGuiApplication>
#include <QPointF>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace pomelk {

void setWindowFlagLive(QWidget* window, Qt::WindowType flag, bool on) {
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(flag, on);
    if (window->windowHandle() == nullptr) {
        window->setWindowFlags(flags);
        return;
    }
    window->overrideWindowFlags(flags);
    window->windowHandle()->setFlags(flags);
}

DevicePlacement qtDevicePlacement(const QWidget* window) {
    DevicePlacement placement;
    placement.scale = window->devicePixelRatioF();
    placement.screenOrigin = window->screen()->geometry().topLeft();
    const QPointF fromOrigin = window->frameGeometry().topLeft() - placement.screenOrigin;
    placement.frameTopLeft = (fromOrigin * placement.scale).toPoint() + placement.screenOrigin;
    placement.clientTopLeft =
        (QPointF(window->geometry().topLeft() - placement.screenOrigin) * placement.scale)
            .toPoint() +
        placement.screenOrigin;
    placement.clientSize = (QSizeF(window->size()) * placement.scale).toSize();
    placement.sizeStep = QSize(1, 1);
    return placement;
}

bool canPlaceWindows() {
    return !QGuiApplication::platformName().startsWith(u"wayland");
}

} // namespace pomelk
