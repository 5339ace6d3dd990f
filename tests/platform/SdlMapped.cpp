#include "SdlMapped.h"

#include <fstream>
#include <string>

namespace pomelk::test {

namespace {

// Taken while the program's static objects are built: after the loader has mapped every
// linked library, before any test could open one.
const bool mappedAtStart = sdlMapped();

} // namespace

bool sdlMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("/libSDL2") != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool sdlMappedAtStart() {
    return mappedAtStart;
}

} // namespace pomelk::test
