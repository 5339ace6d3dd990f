#pragma once

#include <QApplication>
#include <functional>

namespace pomelk {

// The application object. Holds the application title that every box the program opens
// shows as its caption, and hands an error that escapes any event handler to the error box,
// after which the program goes on with its next event.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    static QString title();
    static void setTitle(const QString& title);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs a handler; an error escaping it is shown in the error box and does not propagate.
// Returns false when the handler failed.
bool runGuarded(const std::function<void()>& handler);

} // namespace pomelk
