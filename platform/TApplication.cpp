#include "TApplication.h"

#include "MessageBoxes.h"
#include "store/Errors.h"

#include <exception>

namespace pomelk {
namespace {

QString& applicationTitle() {
    static QString title;
    return title;
}

// Shows the error that escaped a handler in the error box.
void showEscapedError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        ShowErrorBox(e.message());
    } catch (const std::exception& e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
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

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception&) {
        showEscapedError(std::current_exception());
        return false;
    }
}

bool runGuarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception&) {
        showEscapedError(std::current_exception());
        return false;
    }
}

} // namespace pomelk
