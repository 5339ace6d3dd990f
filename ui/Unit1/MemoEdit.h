#pragma once

#include <QPlainTextEdit>

namespace pomelk {

// The memo under the two times. Every line break typed is a plain one, which the memo file
// keeps as CR LF, and its whole rectangle is its own: the mouse on its frame or on the square
// between its scroll bars never reaches the window behind.
class MemoEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoEdit(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace pomelk
