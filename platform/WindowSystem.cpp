#include "WindowSystem.h"

#include <QGuiApplication>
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

bool canPlaceWindows() {
    return !QGuiApplication::platformName().startsWith(u"wayland");
}

} // namespace pomelk
