#pragma once

#include <QObject>
#include <functional>

namespace pomelk {

// Watches for the session asking the program to save or to end without its window being
// closed. Both callbacks run on the GUI thread from the event loop, never inside a signal
// handler.
//  - onSave: the session manager's request to save, sent before a logout (which may still be
//    cancelled) and for a checkpoint: the program saves and goes on running.
//  - onEnd, once: SIGTERM (a logout or shutdown), SIGHUP (its terminal went away), SIGINT
//    (Ctrl+C), or the application quitting without the window being closed (the session
//    manager ending the session). onEnd saves, and ends the program when a signal called it.
//    A second signal while the first is still being handled ends the process at once, as a
//    user who presses Ctrl+C again expects.
// Returns false when the signals could not be watched.
bool watchSession(QObject* context, std::function<void()> onSave, std::function<void()> onEnd);

} // namespace pomelk
