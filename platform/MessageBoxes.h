#pragma once

#include <QString>

class QWidget;

namespace pomelk {

// The program's own message box: modal, captioned with the application title, the text, one
// "OK" button and no icon. Returns when the user dismisses it; timers keep firing meanwhile.
void ShowMessage(const QString& text);

// The text the error box shows for an error message: "." is appended when the message's last
// character has a code above that of ".", so also after a Japanese "。".
QString errorBoxText(const QString& message);

// The box for an error that escaped an event handler: captioned with the application title,
// an error icon, one "OK" button. The error also goes to standard error under the "pomelk"
// logging category, for whoever started the program from a terminal or reads the journal.
void ShowErrorBox(const QString& message);

// A question whose "Yes" does what cannot be taken back: captioned with the application
// title, a warning icon, "Yes" and "No" buttons with "No" the default, so that Enter or Esc
// does nothing harmful. True when the user answered "Yes". Logged as an error box is.
bool AskBeforeLoss(const QString& question);

} // namespace pomelk
