#pragma once

#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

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
    };

    BoxWatcher();

    const QList<Box>& boxes() const { return boxes_; }
    QStringList texts() const;

private:
    void answerOpenBox();

    QTimer poll_;
    QList<Box> boxes_;
};

} // namespace pomelk::test
