#include "MessageBoxes.h"

#include "TApplication.h"

#include <QMessageBox>

namespace pomelk {
namespace {

void showBox(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, TApplication::title(), text, QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

} // namespace

void ShowMessage(const QString& text) {
    showBox(QMessageBox::NoIcon, text);
}

QString errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void ShowErrorBox(const QString& message) {
    showBox(QMessageBox::Critical, errorBoxText(message));
}

} // namespace pomelk
