/*
 * Turns errors that escape event handlers or guarded work into text, which goes to the error box
 * or, from runLogged, to the log. Both notify and failureOf get that text through messageOf. The
 * title and the main form are shared by the whole program and can be used without an application
 * object.
 */
#include "TApplication.h"

#include "Logging.h"
#include "MessageBoxes.h"
#include "errors/Exception.h"

#include <QPointer>
#include <QWidget>
#include <exception>

namespace pomelk {
namespace {

QString& applicationTitle() {
    static QString title;
    return title;
}

// The QPointer turns null when the form is destroyed, after which claimMainForm accepts another.
QPointer<QWidget>& applicationMainForm() {
    static QPointer<QWidget> form;
    return form;
}

// The message of an error that escaped a handler.
QString messageOf(const std::exception_ptr& error) {
    // Exception is caught first so that its own message is used rather than what() read as UTF-8.
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

QString TApplication::title() {
    return applicationTitle();
}

void TApplication::setTitle(const QString& title) {
    applicationTitle() = title;
}

QWidget* TApplication::mainForm() {
    return applicationMainForm();
}

void TApplication::claimMainForm(QWidget* form) {
    if (applicationMainForm().isNull())
        applicationMainForm() = form;
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception&) {
        ShowErrorBox(messageOf(std::current_exception()));
        return false;
    }
}

std::optional<QString> failureOf(const std::function<void()>& handler) {
    try {
        handler();
        return std::nullopt;
    } catch (const std::exception&) {
        return messageOf(std::current_exception());
    }
}

bool runGuarded(const std::function<void()>& handler) {
    const auto failure = failureOf(handler);
    // Success is the empty optional, so an error with an empty message still counts as a failure.
    if (failure)
        ShowErrorBox(*failure);
    return !failure;
}

bool runLogged(const std::function<void()>& handler) {
    const auto failure = failureOf(handler);
    if (failure)
        qCWarning(lcPomelk).noquote() << *failure;
    return !failure;
}

} // namespace pomelk
