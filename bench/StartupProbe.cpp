// Start-up benchmark: the time from exec to the program's window being viewable on the X
// server, and the program's peak resident memory, for a reference program and ours run by
// turns. Prints every run and the medians.
//
//   startup_probe RUNS REFERENCE OURS
//
// Both programs run with the current folder and environment; DISPLAY must name a server with
// a window manager. Each is ended with SIGTERM a second after its window appeared, so its
// first paint is in the peak.
#include "bench/Median.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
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

struct Run {
    double startMs = 0;
    long peakKb = 0;
};

template <typename T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

class XServer {
public:
    XServer() : conn_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(conn_)) {
            std::fprintf(stderr, "cannot connect to the X server\n");
            std::exit(2);
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
        pidAtom_ = atom("_NET_WM_PID");
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(conn_);
    }
    ~XServer() { xcb_disconnect(conn_); }

    // Waits until a window of the process is viewable: mapped in a mapped frame.
    void waitForWindowOf(pid_t pid) {
        std::set<xcb_window_t> watched;
        for (;;) {
            XcbReply<xcb_generic_event_t> event(xcb_wait_for_event(conn_), &std::free);
            if (!event) {
                std::fprintf(stderr, "lost the X server\n");
                std::exit(2);
            }
            xcb_window_t candidate = XCB_NONE;
            switch (event->response_type & 0x7F) {
            case XCB_CREATE_NOTIFY:
                candidate = reinterpret_cast<xcb_create_notify_event_t*>(event.get())->window;
                break;
            case XCB_REPARENT_NOTIFY:
                candidate = reinterpret_cast<xcb_reparent_notify_event_t*>(event.get())->window;
                break;
            case XCB_MAP_NOTIFY:
                candidate = reinterpret_cast<xcb_map_notify_event_t*>(event.get())->window;
                break;
            default:
                break;
            }
            if (candidate != XCB_NONE && !watched.contains(candidate) && pidOf(candidate) == pid) {
                // The window manager maps the client inside its frame; the client's own map
                // reaches us through its structure events.
                const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                xcb_change_window_attributes(conn_, candidate, XCB_CW_EVENT_MASK, &mask);
                xcb_flush(conn_);
                watched.insert(candidate);
            }
            for (const xcb_window_t w : watched) {
                if (isViewable(w))
                    return;
            }
        }
    }

private:
    xcb_atom_t atom(const char* name) {
        XcbReply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(
                conn_, xcb_intern_atom(conn_, 0, static_cast<uint16_t>(std::strlen(name)), name),
                nullptr),
            &std::free);
        return reply ? reply->atom : XCB_NONE;
    }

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

Run runOnce(XServer& x, const char* program) {
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(program, program, static_cast<char*>(nullptr));
        std::perror(program);
        ::_exit(127);
    }
    x.waitForWindowOf(pid);
    const auto visible = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ::kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    return {std::chrono::duration<double, std::milli>(visible - start).count(), usage.ru_maxrss};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNS REFERENCE OURS\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    XServer x;
    // One start of each that is not counted: it brings the fonts and libraries into the cache.
    runOnce(x, argv[2]);
    runOnce(x, argv[3]);

    std::vector<double> refMs, ourMs, refKb, ourKb, msRatio, kbRatio;
    for (int i = 0; i < runs; ++i) {
        const Run ref = runOnce(x, argv[2]);
        const Run our = runOnce(x, argv[3]);
        std::printf("run %2d  reference %7.1f ms %7ld KiB   ours %7.1f ms %7ld KiB\n", i + 1,
                    ref.startMs, ref.peakKb, our.startMs, our.peakKb);
        refMs.push_back(ref.startMs);
        ourMs.push_back(our.startMs);
        refKb.push_back(static_cast<double>(ref.peakKb));
        ourKb.push_back(static_cast<double>(our.peakKb));
        msRatio.push_back(our.startMs / ref.startMs);
        kbRatio.push_back(static_cast<double>(our.peakKb) / static_cast<double>(ref.peakKb));
    }
    std::printf("start-up to visible window: reference %.1f ms, ours %.1f ms, median ratio %.3f "
                "(goal <= 1.05)\n",
                median(refMs), median(ourMs), median(msRatio));
    std::printf("peak resident memory: reference %.0f KiB, ours %.0f KiB, median ratio %.3f "
                "(goal <= 1.05)\n",
                median(refKb), median(ourKb), median(kbRatio));
    return 0;
}
