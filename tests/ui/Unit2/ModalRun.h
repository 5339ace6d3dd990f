#pragma once

#include "ui/Unit2/TForm2.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

namespace pomelk::test {

// What runModal returns when the dialog was still open after the steps; it is then closed.
inline constexpr int kLeftOpen = -1;

// Shows the dialog with ShowModal, runs the steps once it is up and active, and returns
// ShowModal's result.
inline int runModal(TForm2& dialog, const std::function<void()>& steps) {
    QTimer::singleShot(0, &dialog, [&dialog, &steps] {
        if (QApplication::activeModalWidget() == &dialog && QTest::qWaitForWindowActive(&dialog))
            steps();
        else
            QTest::qFail("the dialog did not come up modal and active", __FILE__, __LINE__);
        if (dialog.isVisible())
            dialog.done(kLeftOpen);
    });
    return dialog.ShowModal();
}

// A key as the window system delivers it: to the dialog's window, or to an open popup's,
// which holds the keyboard grab.
inline void press(TForm2& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    const QWidget* popup = QApplication::activePopupWidget();
    QTest::keyClick(popup ? popup->windowHandle() : dialog.windowHandle(), key, modifiers);
}

} // namespace pomelk::test
