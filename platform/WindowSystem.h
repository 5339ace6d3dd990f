#pragma once

#include <Qt>

class QWidget;

namespace pomelk {

// Window-manager services for a top-level widget, changed in place on a shown window: Qt's
// own QWidget::setWindowFlags would hide and re-create it, losing its place and stacking.
void setWindowFlagLive(QWidget* window, Qt::WindowType flag, bool on);

// Waits a moment for the window manager to draw or remove the window's frame after a change
// of its decoration, so that the frame Qt reports, and places the window by, is the new one.
// Returns at once where frames are not the window manager's business.
void awaitFrame(QWidget* window, bool framed);

// Whether the left mouse button is down right now, asked of the display server where it can
// tell (X11), since Qt's own idea lags behind events still queued.
bool leftButtonIsDown();

// Hands the current left-button press to the window manager to move the window, as a drag of
// the title bar would. Returns false when the platform offers no such move.
bool startWindowManagerMove(QWidget* window);

} // namespace pomelk
