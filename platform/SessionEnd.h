#pragma once

#include <QObject>
#include <functional>

namespace pomelk {

// Called first in main, before any thread starts: the signals that end a program on Linux
// then reach only the event loop that watchSession sets up.
void holdSessionSignals();

// Watches for the session asking the program to save or to end without its window being
// closed. Both callbacks run on the GUI thread from the event loop, never inside a signal
// handler.
//  - onSave: the session manager's request to save, sent before a logout (which may still be
//    cancelled) and for a checkpoint, and on Windows before a logoff or shutdown: the program
//    saves and goes on running.
//  - onEnd, once: the application quitting without the window being closed (the session
//    ending), or on Linux one of the signals that end a program (see EndSignals.h). onEnd
//    saves, and ends the program when a signal called it.
// Returns false when the signals could not be watched.
bool watchSession(QObject* context, std::function<void()> onSave, std::function<void()> onEnd);

} // namespace pomelk
