/*
 * Relies on QLabel's size hint, applied again at each caption change, and on accepting mouse
 * events, because Qt passes ignored ones on to the parent widget.
 */
#include "DisplayLabel.h"

#include <QMouseEvent>

namespace pomelk {

DisplayLabel::DisplayLabel(const QString& name, const QString& text, QWidget* parent)
    : QLabel(text, parent) {
    setObjectName(name);
    adjustSize();
}

void DisplayLabel::setCaption(const QString& text) {
    setText(text);
    adjustSize();
}

void DisplayLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void DisplayLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

} // namespace pomelk
