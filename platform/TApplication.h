#pragma once

#include <QApplication>
#include <functional>
#include <optional>

namespace pomelk {

// The application object. Holds the application title that every box the program opens
// shows as its caption, and hands an error that escapes any event handler to the error box,
// after which the program goes on with its next event.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    static QString title();
    static void setTitle(const QString& title);

    // The program's main window, which the boxes the program opens stand over. The first
    // window that asks for the place takes it, for as long as it lives.
    static QWidget* mainForm();
    static void claimMainForm(QWidget* form);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs a handler; an error escaping it is shown in the error box and does not propagate.
// Returns false when the handler failed.
bool runGuarded(const std::function<void()>& handler);

// As runGuarded, for work that must not open a box (the session is ending): an error goes to
// standard error instead.
bool runLogged(const std::function<void()>& handler);

// Runs a handler and gives the message of an error escaping it, if one does.
std::optional<QString> failureOf(const std::function<void()>& handler);

} // namespace pomelk
