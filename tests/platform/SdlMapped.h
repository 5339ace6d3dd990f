#pragma once

namespace pomelk::test {

// Whether any SDL library is mapped into this process now.
bool sdlMapped();

// Whether one was mapped before main() ran, that is, linked into the program.
bool sdlMappedAtStart();

} // namespace pomelk::test
