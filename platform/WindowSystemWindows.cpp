// The Windows half: the system places, frames and moves windows when asked, before the call
// returns, so Qt's own calls do everything and nothing needs waiting for.
#include "DevicePixels.h"
#include "WindowSystem.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <windows.h>

namespace pomelk {

void chooseWindowSystem() {
    // Windows has one: Qt's own platform plugin, linked into the program.
}

QMargins frameExtents(const QWidget* window) {
    return window->windowHandle() != nullptr ? window->windowHandle()->frameMargins()
                                             : QMargins();
}

DevicePlacement devicePlacement(const QWidget* window) {
    if (QGuiApplication::platformName() != u"windows")
        return qtDevicePlacement(window);
    // A minimised window stands far off the screen; Qt keeps its restored placement.
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    RECT client{};
    POINT origin{0, 0};
    if (IsIconic(hwnd) || !GetClientRect(hwnd, &client) || !ClientToScreen(hwnd, &origin))
        return qtDevicePlacement(window);
    // A program aware of each monitor's scale gets the client area in the monitor's own pixels.
    // The frame is the one Qt placed the window by, whose device pixels its own figure, rounded
    // once, gives back exactly: Wine's window rectangle differs from it by a few pixels.
    DevicePlacement placement = qtDevicePlacement(window);
    const QMargins frame = toDevicePixels(window->windowHandle()->frameMargins(), placement.scale);
    placement.clientTopLeft = QPoint(origin.x, origin.y);
    placement.frameTopLeft = placement.clientTopLeft - QPoint(frame.left(), frame.top());
    placement.clientSize = QSize(client.right - client.left, client.bottom - client.top);
    return placement;
}

bool frameIsAsAsked(const QWidget*, bool) {
    return true;
}

// Windows places a window where it is asked, before the call returns: Qt's request is kept.
void restoreClientArea(QWidget* window, const QRect& client, const QRect&) {
    window->setGeometry(client);
}

// Windows resizes a window aware of each monitor's scale as it moves onto another monitor
// (WM_DPICHANGED), and Qt follows.
void keepSizeAcrossScales(QWidget*) {}

bool windowManagerAnswersAtOnce() {
    return true;
}

void moveClientArea(QWidget* window, QPoint topLeft) {
    window->setGeometry(QRect(topLeft, window->size()));
}

bool leftButtonIsDown() {
    // Qt's own idea lags behind messages still queued, but is all there is on a platform
    // without real windows (the tests' offscreen one).
    if (QGuiApplication::platformName() != u"windows")
        return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    // Windows answers for the physical buttons; the left one of Qt's events is the primary
    // button, the physical right one for a user who swapped them.
    const int button = GetSystemMetrics(SM_SWAPBUTTON) != 0 ? VK_RBUTTON : VK_LBUTTON;
    return (GetAsyncKeyState(button) & 0x8000) != 0;
}

bool startWindowManagerMove(QWidget* window, QPoint) {
    QWindow* handle = window->windowHandle();
    return handle != nullptr && handle->startSystemMove();
}

} // namespace pomelk
