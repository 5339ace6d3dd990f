#pragma once

#include <optional>

namespace pomelk {

// Reads the command line before the application object exists, so that --help, --version and
// a mistyped option are answered without a display. Returns the exit code when the program
// ends here, nothing when the clock is to start. Qt's own options (-platform, -style, ...)
// are let through for the application object.
std::optional<int> answerCommandLine(int& argc, char** argv);

} // namespace pomelk
