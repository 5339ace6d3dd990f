#include "RealClock.h"

#include <windows.h>

namespace pomelk {

// The tick count goes on while the computer sleeps or hibernates and does not wrap, unlike the
// 32-bit GetTickCount().
std::int64_t elapsedMs() {
    return static_cast<std::int64_t>(::GetTickCount64());
}

} // namespace pomelk
