#include "MessageBoxes.h"

#include "Logging.h"
#include "TApplication.h"

#include <QApplication>
#include <QMessageBox>

namespace pomelk {
namespace {

// A box stands over the window it belongs to: the dialog or box that is open, else the main
// window. The window manager then stacks it above that window, which may be a top-most one,
// and gives it the focus; a box of its own would be stacked below a top-most clock.
QWidget* boxOwner() {
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible())
        return modal;
    return TApplication::mainForm();
}

QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString& text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::Ok) {
    QMessageBox box(icon, TApplication::title(), text, buttons, boxOwner());
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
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
    qCWarning(lcPomelk).noquote() << message;
    showBox(QMessageBox::Critical, errorBoxText(message));
}

bool AskBeforeLoss(const QString& question) {
    qCWarning(lcPomelk).noquote() << question;
    return showBox(QMessageBox::Warning, question, QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::No) == QMessageBox::Yes;
}

} // namespace pomelk
