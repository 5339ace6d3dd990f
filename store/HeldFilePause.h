#pragma once

#include <functional>

namespace pomelk {

// How long the file access waits for a file that another program holds for a moment (a
// virus scanner, the search indexer, a backup or synchronising tool, another copy of the
// clock in the middle of its save): it tries again after each of this many short pauses,
// about a second in all, before it reports the file as held.
inline constexpr int kHeldFilePauses = 20;

// How long a caller can afford to wait for a held file (git's lock-file timeout, in two
// steps). The GUI thread outside start-up, the close and the session's end waits for nothing:
// a background save tries once, and its timer brings the next try.
enum class HeldFileWait {
    None,  // one try
    Brief, // kHeldFilePauses pauses, about a second
};

// The pause between two tries: 50 ms of sleep, unless a HeldFilePause puts another in its
// place for its life, as the tests do so that they wait for nothing and can let the file go
// at a pause of their choosing. Put one in place only while no file access runs.
class HeldFilePause {
public:
    explicit HeldFilePause(std::function<void()> pause);
    HeldFilePause(const HeldFilePause&) = delete;
    HeldFilePause& operator=(const HeldFilePause&) = delete;
    ~HeldFilePause();

    // Pauses once, with the pause in place.
    static void pause();

private:
    std::function<void()> previous_;
};

} // namespace pomelk
