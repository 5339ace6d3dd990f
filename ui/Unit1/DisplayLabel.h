#pragma once

#include <QLabel>

namespace pomelk {

// One of the four labels across the top of the main window. While enabled it takes every
// press on its text for itself, so the window is never dragged by it, and reports a left
// double-click. A disabled label takes no mouse input: its presses and double-clicks fall
// through to the window as if on the cream background.
class DisplayLabel : public QLabel {
    Q_OBJECT
public:
    DisplayLabel(const QString& name, const QString& text, QWidget* parent);

    // Sets the text and sizes the label to it, so its clickable area is the text's.
    void setCaption(const QString& text);

signals:
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace pomelk
