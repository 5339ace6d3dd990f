#pragma once

#include <QObject>
#include <functional>

namespace pomelk {

// Keeps the signals that end a program (SIGTERM for a logout or shutdown, SIGHUP for a
// terminal gone away, SIGINT for Ctrl+C) for the event loop. Called before any thread starts,
// so that every thread inherits the hold.
void holdEndSignals();

// Calls onSignal from the event loop, with context, at the first of those signals. A second
// signal while the first is still being handled ends the process at once, as a user who
// presses Ctrl+C again expects. Returns false when the signals could not be watched; they
// then end the program at once.
bool watchEndSignals(QObject* context, const std::function<void()>& onSignal);

} // namespace pomelk
