#pragma once

#include <QString>

namespace pomelk {

// The system's description of a Windows error code (GetLastError()), in the user's language.
QString windowsErrorText(unsigned long code);

} // namespace pomelk
