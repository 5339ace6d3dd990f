// Start-up benchmark: the time from exec to the program's window being viewable on the X
// server, and the program's peak resident memory, for a reference program, ours, and any
// others that break the difference down, run by turns. Prints every run, the medians, each
// program's median ratio to the reference, and a goal line for ours.
//
//   startup_probe RUNS REFERENCE OURS [OTHER...]    (each a command line: program and words)
//
// Both programs run with the current folder and environment; DISPLAY must name a server with
// a window manager. Each is ended with SIGTERM a second after its window appeared, so its
// first paint is in the peak. A program whose window is not viewable within 30 seconds ends
// the benchmark with a message that says so.
#include "bench/Goal.h"
#include "bench/Median.h"
#include "bench/Xcb.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <poll.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kWindowTimeout = std::chrono::seconds(30);

struct Run {
    double startMs = 0;
    long peakKb = 0;
};

class XServer {
public:
    XServer() : conn_(connectToX()) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
        pidAtom_ = atom("_NET_WM_PID");
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(conn_);
    }
    ~XServer() { xcb_disconnect(conn_); }

    // Waits until a window of the process is viewable: mapped in a mapped frame. False when
    // that takes longer than the timeout.
    bool waitForWindowOf(pid_t pid, Clock::duration timeout) {
        const auto deadline = Clock::now() + timeout;
        std::set<xcb_window_t> unnamed; // windows that named no process yet
        std::set<xcb_window_t> known;   // windows that named one
        std::set<xcb_window_t> watched; // windows of the process
        while (Clock::now() < deadline) {
            // Looked at again every tenth of a second: a window may name its process only
            // after the event that told of it.
            XcbReply<xcb_generic_event_t> event(
                nextEvent(std::min(deadline, Clock::now() + std::chrono::milliseconds(100))),
                &std::free);
            if (event) {
                const xcb_window_t w = windowOf(*event);
                // The server hands a gone window's identifier out again (Wine's many short-lived
                // windows show it): a window just created is a new one, whoever had it before.
                if ((event->response_type & 0x7F) == XCB_CREATE_NOTIFY)
                    known.erase(w);
                if (w != XCB_NONE && !known.contains(w))
                    unnamed.insert(w);
            }
            for (auto it = unnamed.begin(); it != unnamed.end();) {
                const std::optional<pid_t> owner = pidOf(*it);
                if (!owner) {
                    ++it;
                    continue;
                }
                known.insert(*it);
                if (*owner == pid) {
                    // The window manager maps the client inside its frame; the client's own
                    // map reaches us through its structure events.
                    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                    xcb_change_window_attributes(conn_, *it, XCB_CW_EVENT_MASK, &mask);
                    xcb_flush(conn_);
                    watched.insert(*it);
                }
                it = unnamed.erase(it);
            }
            for (const xcb_window_t w : watched) {
                if (isViewable(w))
                    return true;
            }
        }
        return false;
    }

private:
    static xcb_window_t windowOf(const xcb_generic_event_t& event) {
        switch (event.response_type & 0x7F) {
        case XCB_CREATE_NOTIFY:
            return reinterpret_cast<const xcb_create_notify_event_t&>(event).window;
        case XCB_REPARENT_NOTIFY:
            return reinterpret_cast<const xcb_reparent_notify_event_t&>(event).window;
        case XCB_MAP_NOTIFY:
            return reinterpret_cast<const xcb_map_notify_event_t&>(event).window;
        default:
            return XCB_NONE;
        }
    }

    xcb_generic_event_t* nextEvent(Clock::time_point deadline) {
        return ::nextEvent(conn_, deadline);
    }
    xcb_atom_t atom(const char* name) { return internAtom(conn_, name); }

    std::optional<pid_t> pidOf(xcb_window_t w) {
        XcbReply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(
                conn_, xcb_get_property(conn_, 0, w, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr),
            &std::free);
        if (!reply || xcb_get_property_value_length(reply.get()) != 4)
            return std::nullopt;
        return static_cast<pid_t>(*static_cast<uint32_t*>(xcb_get_property_value(reply.get())));
    }

    bool isViewable(xcb_window_t w) {
        XcbReply<xcb_get_window_attributes_reply_t> reply(
            xcb_get_window_attributes_reply(conn_, xcb_get_window_attributes(conn_, w), nullptr),
            &std::free);
        return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    xcb_connection_t* conn_;
    xcb_window_t root_;
    xcb_atom_t pidAtom_;
};

// A command line split at its blanks.
std::vector<std::string> wordsOf(const char* command) {
    std::vector<std::string> words;
    std::string word;
    for (const char* c = command;; ++c) {
        if (*c == ' ' || *c == '\0') {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
            if (*c == '\0')
                return words;
        } else {
            word += *c;
        }
    }
}

Run runOnce(XServer& x, const char* command) {
    std::vector<std::string> words = wordsOf(command);
    std::vector<char*> args;
    for (std::string& word : words)
        args.push_back(word.data());
    args.push_back(nullptr);
    const char* const program = args.front();
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execv(program, args.data());
        std::perror(program);
        ::_exit(127);
    }
    const bool shown = x.waitForWindowOf(pid, kWindowTimeout);
    const auto visible = Clock::now();
    if (shown)
        std::this_thread::sleep_for(std::chrono::seconds(1));
    ::kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (!shown) {
        std::fprintf(stderr,
                     "timed out after %lld s waiting for a window of %s (pid %d) to become "
                     "viewable\n",
                     static_cast<long long>(kWindowTimeout.count()), command,
                     static_cast<int>(pid));
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(visible - start).count(), usage.ru_maxrss};
}

// Each program's runs, and their ratios to the reference's runs of the same turn.
struct Figures {
    std::vector<double> ms, kb, msRatio, kbRatio;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RUNS REFERENCE OURS [OTHER...]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::vector<const char*> commands(argv + 2, argv + argc);
    XServer x;
    // One start of each that is not counted: it brings the fonts and libraries into the cache.
    for (const char* command : commands)
        runOnce(x, command);

    std::vector<Figures> figures(commands.size());
    for (int i = 0; i < runs; ++i) {
        std::printf("run %2d", i + 1);
        double refMs = 0;
        double refKb = 0;
        for (std::size_t p = 0; p < commands.size(); ++p) {
            const Run run = runOnce(x, commands[p]);
            const auto kb = static_cast<double>(run.peakKb);
            if (p == 0) {
                refMs = run.startMs;
                refKb = kb;
            }
            Figures& f = figures[p];
            f.ms.push_back(run.startMs);
            f.kb.push_back(kb);
            f.msRatio.push_back(run.startMs / refMs);
            f.kbRatio.push_back(kb / refKb);
            std::printf("  %s %6.1f ms %6.0f KiB",
                        p == 0   ? "reference"
                        : p == 1 ? "ours"
                                 : "other",
                        run.startMs, kb);
        }
        std::printf("\n");
    }
    for (std::size_t p = 0; p < commands.size(); ++p) {
        const Figures& f = figures[p];
        std::printf("%-9s %s: to a visible window %.1f ms (ratio %.3f), peak resident memory "
                    "%.0f KiB (ratio %.3f)\n",
                    p == 0   ? "reference"
                    : p == 1 ? "ours"
                             : "other",
                    commands[p], median(f.ms), median(f.msRatio), median(f.kb), median(f.kbRatio));
    }
    const Figures& ref = figures[0];
    const Figures& ours = figures[1];
    // The goals of another build of the same program (the Windows one under Wine) are named
    // after it.
    const char* build = std::getenv("STARTUP_BUILD");
    const std::string prefix = build != nullptr ? std::string(build) + ": " : std::string();
    std::printf("%s\n", goalLine(prefix + "exec to the main window viewable",
                                 printed("%.1f ms", median(ours.ms)),
                                 printed("bare_clock %.1f ms", median(ref.ms)),
                                 median(ours.msRatio), atMost(1.05))
                            .c_str());
    std::printf("%s\n", goalLine(prefix + "peak resident memory after start-up",
                                 printed("%.0f KiB", median(ours.kb)),
                                 printed("bare_clock %.0f KiB", median(ref.kb)),
                                 median(ours.kbRatio), atMost(1.05))
                            .c_str());
    return 0;
}
