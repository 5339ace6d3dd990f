#include "WindowSystem.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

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

void awaitFrame(QWidget* window, bool framed) {
    QWindow* handle = window->windowHandle();
    if (handle == nullptr || !handle->isVisible() || QGuiApplication::platformName() != u"xcb")
        return;
    // Long enough for any window manager at work, short enough not to be felt without one.
    const QDeadlineTimer deadline(500);
    while (handle->frameMargins().isNull() == framed && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
}

bool leftButtonIsDown() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Platforms other than xcb may offer the interface without a connection.
    if (xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
            xcb_query_pointer_reply(c, xcb_query_pointer(c, screen->root), nullptr), &std::free);
        return reply && (reply->mask & XCB_BUTTON_MASK_1) != 0;
    }
    return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

bool startWindowManagerMove(QWidget* window) {
    QWindow* handle = window->windowHandle();
    return handle != nullptr && handle->startSystemMove();
}

} // namespace pomelk
