#pragma once

#include <QObject>
#include <functional>

namespace pomelk {

// Calls onEnd once when the program is told to end without its window being closed: SIGTERM
// (a logout or shutdown), SIGHUP (its terminal went away), SIGINT (Ctrl+C), or the session
// manager's request to save before the session ends. onEnd runs on the GUI thread from the
// event loop, never inside a signal handler, and is responsible for ending the program.
// Returns false when the signals could not be watched.
bool onSessionEnd(QObject* context, std::function<void()> onEnd);

} // namespace pomelk
