// The main window's own mouse behaviours: compact mode on a double-click of the cream
// background, dragging by it, and keeping the recorded geometry current.
#include "TForm1.h"
#include "platform/DevicePixels.h"
#include "platform/WindowSystem.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

namespace pomelk {

// Presses that reach the window itself are on the cream background: the memo and the
// enabled display labels keep theirs.
void TForm1::mousePressEvent(QMouseEvent* event) {
    releaseClientArea();
    FormMouseDown(event->button(), event->position().toPoint());
}

void TForm1::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click switches the mode, then drags like any press.
    if (event->button() == Qt::LeftButton)
        FormDblClick();
    FormMouseDown(event->button(), event->position().toPoint());
}

void TForm1::mouseMoveEvent(QMouseEvent* event) {
    if (!event->buttons().testFlag(Qt::LeftButton))
        return;
    const QPoint global = event->globalPosition().toPoint();
    if (manualDrag_) {
        move(global - manualDragOffset_);
        return;
    }
    if (dragArmed_ && (global - dragFrom_).manhattanLength() >= QApplication::startDragDistance()) {
        dragArmed_ = false;
        startDrag(global);
    }
}

void TForm1::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragArmed_ = false;
        manualDrag_ = false;
    }
}

// A left press on the cream background drags the window, once the pointer has moved past the
// drag distance with the button held: a window manager's move started at the press takes the
// release, and with it the second click of a double-click (GNOME's Mutter does so).
void TForm1::FormMouseDown(Qt::MouseButton button, QPoint pos) {
    if (button != Qt::LeftButton)
        return;
    dragArmed_ = true;
    dragFrom_ = mapToGlobal(pos);
}

void TForm1::startDrag(QPoint global) {
    // A move started after the button is already up would leave the window following the
    // mouse until the next click.
    if (!leftButtonIsDown())
        return;
    releaseClientArea();
    // The window first catches up with the way the pointer has come since the press, so that
    // the point pressed stays under the pointer.
    manualDragOffset_ = dragFrom_ - pos();
    moveClientArea(this, geometry().topLeft() + (global - dragFrom_));
    if (startWindowManagerMove(this, global))
        return;
    manualDrag_ = true;
}

void TForm1::FormDblClick() {
    blDoubleClick = kTrue4;
    const DevicePlacement device = devicePlacement(this);
    const QRect clientBefore = geometry();
    ModeSwitch target;
    if (!isCompact()) {
        borderedFrame_ = frameExtents(this);
        const QPoint outerTopLeft = outerGeometry().topLeft();
        target = toCompactMode(outerTopLeft, recordedGeometry(), borderedFrame_);
        setWindowFlagLive(this, Qt::FramelessWindowHint, true);
    } else {
        // A borderless window is all client area, whatever frame a window manager that
        // ignores the request may still draw around it.
        target = toBorderedMode(geometry().topLeft(), recordedGeometry(), borderedFrame_);
        setWindowFlagLive(this, Qt::FramelessWindowHint, false);
    }
    heldClient_ = target.client;
    // A client area that stays where it is stays there to the device pixel.
    heldDevice_ = target.client == clientBefore
                      ? QRect(device.clientTopLeft, device.clientSize)
                      : toDevicePixels(target.client, device.scale, device.screenOrigin);
    // The client area is asked for once the window manager has drawn or taken away the frame,
    // so that the window is placed by the new one. Waited for by the timer, not here: a tick
    // that opens the alarm box meanwhile then runs after this handler, and the box's own loop
    // finishes the switch.
    awaitingFrame_ = true;
    switchStepEnd_.setRemainingTime(kFrameWaitMs);
    clientHoldCheck_->start();
    stepModeSwitch();
}

// A step of the switch under way: the client area is asked for once the frame is as asked or
// the wait for it is over, and is then held.
void TForm1::stepModeSwitch() {
    if (!awaitingFrame_) {
        keepClientAreaHeld();
        return;
    }
    if (!frameIsAsAsked(this, !isCompact()) && !switchStepEnd_.hasExpired())
        return;
    awaitingFrame_ = false;
    holdClientArea();
}

// The switch is under way until the window manager has answered it: one that has just added or
// removed the frame may still place the window by the frame it had, or keep the frame's outer
// rectangle as the window's (GNOME's Mutter does both, in its own time). An answer elsewhere is
// met with the request once more; the answer to that one stands, as does any after the hold's
// time or once the user takes the window, so that a window manager with ideas of its own is
// never asked again and again. A device pixel off may be no device-independent one off (602 or
// 600 for 601 at 200 %), and then Qt reports no move: the timer looks at the window until the
// hold ends.
void TForm1::holdClientArea() {
    clientAsks_ = 0;
    switchStepEnd_.setRemainingTime(kClientHoldMs);
    askForHeldClientArea();
}

QRect TForm1::deviceClientArea() const {
    const DevicePlacement device = devicePlacement(this);
    return {device.clientTopLeft, device.clientSize};
}

void TForm1::askForHeldClientArea() {
    ++clientAsks_;
    askedFrom_ = deviceClientArea();
    restoreClientArea(this, heldClient_, heldDevice_);
}

void TForm1::keepClientAreaHeld() {
    if (heldClient_.isNull() || awaitingFrame_)
        return;
    if (switchStepEnd_.hasExpired()) {
        releaseClientArea();
        return;
    }
    const QRect now = deviceClientArea();
    if (now == heldDevice_)
        return;
    // Where the system answers at once, every move away is the answer of something behind it,
    // met again until the hold ends. Elsewhere a window still where it was asked from has not
    // answered yet, and an answer elsewhere is asked once more at the most.
    if (!windowManagerAnswersAtOnce()) {
        if (now == askedFrom_)
            return;
        if (clientAsks_ >= kClientAsks) {
            releaseClientArea();
            return;
        }
        // Counted at once, so that the events before the request asks nothing more.
        ++clientAsks_;
        askedFrom_ = now;
    }
    // Not from inside the event that reports the window manager's move.
    QTimer::singleShot(0, this, [this] {
        if (!heldClient_.isNull())
            restoreClientArea(this, heldClient_, heldDevice_);
    });
}

void TForm1::releaseClientArea() {
    if (heldClient_.isNull())
        return;
    heldClient_ = QRect();
    awaitingFrame_ = false;
    clientHoldCheck_->stop();
    blDoubleClick = kFalse4;
}

void TForm1::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    keepClientAreaHeld();
}

} // namespace pomelk
