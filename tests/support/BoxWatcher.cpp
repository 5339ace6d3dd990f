#include "BoxWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QScopedValueRollback>

namespace pomelk::test {

BoxWatcher::BoxWatcher(std::function<void()> onEachBox) : onEachBox_(std::move(onEachBox)) {
    // Polled, since a box's own event loop is the only thing running while it is open.
    connect(&poll_, &QTimer::timeout, this, &BoxWatcher::answerOpenBox);
    poll_.start(5);
}

QStringList BoxWatcher::texts() const {
    QStringList texts;
    for (const Box& box : boxes_)
        texts.append(box.text);
    return texts;
}

void BoxWatcher::answerOpenBox() {
    // onEachBox may wait, running the event loop and with it this poll.
    if (answering_)
        return;
    const QScopedValueRollback guard(answering_, true);
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible())
        return;
    QAbstractButton* const defaultButton = box->defaultButton();
    boxes_.append(
        {box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->buttons().size()),
         defaultButton != nullptr ? box->standardButton(defaultButton) : QMessageBox::NoButton});
    if (onEachBox_)
        onEachBox_();
    QAbstractButton* const answer = box->button(answer_);
    (answer != nullptr ? answer : box->button(QMessageBox::Ok))->click();
}

} // namespace pomelk::test
