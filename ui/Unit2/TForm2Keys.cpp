// Enter and Escape. Both confirm buttons are default buttons and both cancel buttons cancel
// buttons, which Qt cannot express: Enter presses the focused button, else btn_OKA (the
// first confirm button), also from a time-side list; Escape presses btn_CanA.

#include "ui/Unit2/TForm2.h"

#include <QKeyEvent>

namespace pomelk {

void TForm2::keyPressEvent(QKeyEvent* event) {
    // A dropped-down list's popup takes Enter and Escape itself, so they never arrive here.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int key = event->key();
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        (focused ? focused : controls().btn_OKA)->click();
        return;
    }
    if (plain && key == Qt::Key_Escape) {
        controls().btn_CanA->click();
        return;
    }
    // Past QDialog's own Enter and Escape rules.
    QWidget::keyPressEvent(event);
}

} // namespace pomelk
