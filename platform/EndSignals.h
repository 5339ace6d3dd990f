#pragma once

#include <QObject>
#include <functional>

namespace pomelk {

// Calls onSignal from the event loop, with context, when the system asks the program to end
// by a signal: SIGTERM (a logout or shutdown), SIGHUP (its terminal went away) or SIGINT
// (Ctrl+C). A second signal while the first is still being handled ends the process at once,
// as a user who presses Ctrl+C again expects. Returns false when the signals could not be
// watched.
bool watchEndSignals(QObject* context, const std::function<void()>& onSignal);

} // namespace pomelk
