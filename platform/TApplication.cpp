#include "TApplication.h"

#include "MessageBoxes.h"
#include "store/Errors.h"

namespace pomelk {
namespace {

QString& applicationTitle() {
    static QString title;
    return title;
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
    bool handled = false;
    runGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

bool runGuarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const Exception& e) {
        ShowErrorBox(e.message());
    } catch (const std::exception& e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace pomelk
