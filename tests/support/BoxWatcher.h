#pragma once

#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace pomelk::test {

// Answers every message box that opens while it lives, recording what each one showed, so
// tests can run code that opens modal boxes and check them afterwards.
class BoxWatcher : public QObject {
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        int buttons;
        QMessageBox::StandardButton defaultButton;
    };

    // onEachBox runs while each box is still open, before it is answered.
    explicit BoxWatcher(std::function<void()> onEachBox = {});

    // The button that answers a box which has it, as long as the box has it; "OK" otherwise.
    void answerWith(QMessageBox::StandardButton button) { answer_ = button; }

    const QList<Box>& boxes() const { return boxes_; }
    QStringList texts() const;

private:
    void answerOpenBox();

    std::function<void()> onEachBox_;
    QTimer poll_;
    QList<Box> boxes_;
    QMessageBox::StandardButton answer_ = QMessageBox::Ok;
    bool answering_ = false;
};

} // namespace pomelk::test
