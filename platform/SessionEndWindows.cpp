#include "SessionEnd.h"

namespace pomelk {

// A Windows program with windows gets no signal at a logoff or shutdown: the system asks its
// windows, and Qt turns that into its own end-of-session handling, which watchSession follows.
void holdSessionSignals() {}

bool watchSessionSignals(QObject*, const std::function<void()>&) {
    return true;
}

} // namespace pomelk
