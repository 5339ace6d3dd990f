#pragma once

#include <QObject>
#include <functional>

namespace pomelk {

// Called first in main, before any thread starts, so that every thread inherits it: the
// signals that end a program on Linux (SIGTERM for a logout or shutdown, SIGHUP for a
// terminal gone away or a logout under systemd-logind, SIGINT for Ctrl+C) then wait for the
// event loop that watchSession sets up. Does nothing on Windows.
void holdSessionSignals();

// Watches for the session asking the program to save or to end without its window being
// closed. Both callbacks run on the GUI thread from the event loop, never inside a signal
// handler.
//  - onSave: the session manager's request to save, sent before a logout (which may still be
//    cancelled) and for a checkpoint, and on Windows before a logoff or shutdown: the program
//    saves and goes on running.
//  - onEnd, once: the application told to quit (a session manager's "die", the session's end
//    on Windows, the last window closed), or on Linux the signals held above, all those
//    waiting taken at once. No window is closed for it, so no close asks anything: onEnd
//    saves what a window still open holds and ends the program. While it runs, a Ctrl+C ends
//    the process at once; SIGTERM and SIGHUP wait.
// Returns false when the signals could not be watched; they then end the program at once.
bool watchSession(QObject* context, std::function<void()> onSave, std::function<void()> onEnd);

// Each system's half of watchSession: calls onSignal from the event loop, with context, at the
// first of the held signals.
bool watchSessionSignals(QObject* context, const std::function<void()>& onSignal);

} // namespace pomelk
