// The main window's own mouse behaviours: compact mode on a double-click of the cream
// background, dragging by it, and keeping the recorded geometry current.
#include "TForm1.h"
#include "platform/WindowSystem.h"

#include <QMouseEvent>
#include <QWindow>

namespace pomelk {

// Presses that reach the window itself are on the cream background: the memo and the
// enabled display labels keep theirs.
void TForm1::mousePressEvent(QMouseEvent* event) {
    FormMouseDown(event->button(), event->position().toPoint());
}

void TForm1::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click switches the mode, then drags like any press.
    if (event->button() == Qt::LeftButton)
        FormDblClick();
    FormMouseDown(event->button(), event->position().toPoint());
}

void TForm1::mouseMoveEvent(QMouseEvent* event) {
    if (manualDrag_ && event->buttons().testFlag(Qt::LeftButton))
        move(event->globalPosition().toPoint() - manualDragOffset_);
}

void TForm1::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        manualDrag_ = false;
}

void TForm1::FormMouseDown(Qt::MouseButton button, QPoint pos) {
    if (button != Qt::LeftButton)
        return;
    // A move started after the button is already up would leave the window following the
    // mouse until the next click.
    if (!leftButtonIsDown())
        return;
    if (startWindowManagerMove(this))
        return;
    manualDrag_ = true;
    manualDragOffset_ = mapToGlobal(pos) - frameGeometry().topLeft();
}

void TForm1::FormDblClick() {
    blDoubleClick = kTrue4;
    ModeSwitch target;
    if (!isCompact()) {
        const QPoint outerTopLeft = frameGeometry().topLeft();
        borderedFrame_ = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
        target = toCompactMode(outerTopLeft, recordedGeometry(), borderedFrame_);
        setWindowFlagLive(this, Qt::FramelessWindowHint, true);
        awaitFrame(this, false);
    } else {
        // A borderless window is all client area, whatever frame a window manager that
        // ignores the request may still draw around it.
        target = toBorderedMode(geometry().topLeft(), recordedGeometry(), borderedFrame_);
        setWindowFlagLive(this, Qt::FramelessWindowHint, false);
        awaitFrame(this, true);
    }
    setGeometry(target.client);
    blDoubleClick = kFalse4;
}

} // namespace pomelk
