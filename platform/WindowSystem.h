#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

class QWidget;

namespace pomelk {

// Called before the application object is made: picks the display connection through which
// the clock can place its windows and keep them on top.
void chooseWindowSystem();

// Window-manager services for a top-level widget, changed in place on a shown window: Qt's
// own QWidget::setWindowFlags would hide and re-create it, losing its place and stacking.
void setWindowFlagLive(QWidget* window, Qt::WindowType flag, bool on);

// The frame that the window manager draws around the window now, read from the display server
// where it can tell (X11): Qt keeps what it read last until the window is next configured.
// A window that the window manager has handed back to the root window has no frame, whatever
// extents it left on it (GNOME's Mutter leaves them as they were while a window is frameless).
// In the device-independent pixels of Qt's positions: the window manager draws in device
// pixels, which a scaled screen has more of.
QMargins frameExtents(const QWidget* window);

// Where the window stands, in the device pixels of the display server (X11) or of Windows, as
// the system has it now: what Qt reports is each figure converted on its own, rounded, and so
// off by a pixel once they are added up. `scale` and `screenOrigin` are those Qt converts by:
// device-independent pixels are device pixels divided by the scale, counted from the screen's
// top-left corner, which both share.
struct DevicePlacement {
    QPoint frameTopLeft; // the outer top-left corner, frame included
    QPoint clientTopLeft;
    QSize clientSize;
    QSize sizeStep; // the steps in which the window manager sizes the window; 1 by 1 if none
    qreal scale = 1;
    QPoint screenOrigin;
};
DevicePlacement devicePlacement(const QWidget* window);
// The same worked back from Qt's figures, where the system tells no more.
DevicePlacement qtDevicePlacement(const QWidget* window);

// Whether the window manager has drawn (`framed`) or removed the window's frame after a change
// of its decoration, so that the window is placed by the new one. True at once where frames are
// not the window manager's business, or the window is not shown.
bool frameIsAsAsked(const QWidget* window, bool framed);

// Moves the window's client area to `topLeft` on the screen. The window manager takes requests
// in the order they were made, so what is asked of it next is taken with the window in its new
// place.
void moveClientArea(QWidget* window, QPoint topLeft);

// Puts the client area back where it was, at `client` as Qt has it and at `device` in the
// display server's device pixels, which is what is asked for where there is one: Qt's own
// request lands a device pixel off where the scale leaves device pixels between its own (451 at
// 150 %, which 300 and 301 miss). Asks nothing of a window that stands there already.
void restoreClientArea(QWidget* window, const QRect& client, const QRect& device);

// Keeps the window's size in device-independent pixels when it moves onto a screen of another
// scale, so that it is drawn as before rather than cut off or left with room to spare. Windows
// resizes a window that is aware of each monitor's scale itself; an X11 window manager is asked
// for the size in the new scale's device pixels. Called once, before the window is shown.
void keepSizeAcrossScales(QWidget* window);

// Whether a request to place a window has its answer before the call returns. Windows places
// the window at once, but a window manager behind it (Wine's X11 one) may move it again a moment
// later, more than once; an X11 window manager answers in its own time.
bool windowManagerAnswersAtOnce();

// Whether the platform lets a program place its windows, learn where they are and keep them
// above others. A native Wayland client can do none of these: the compositor decides.
bool canPlaceWindows();

// Whether the left mouse button is down right now, asked of the display server where it can
// tell (X11), since Qt's own idea lags behind events still queued.
bool leftButtonIsDown();

// Hands the current left-button press to the window manager to move the window, as a drag of
// the title bar would, the window keeping its place against the pointer, now at `pointer` on
// the screen. Returns false when the platform offers no such move.
bool startWindowManagerMove(QWidget* window, QPoint pointer);

} // namespace pomelk
