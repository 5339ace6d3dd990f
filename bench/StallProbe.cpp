// How long the GUI thread of a program keeps its windows from answering: pings the window with
// _NET_WM_PING, which the toolkit answers from the GUI thread's event loop, one ping at a time
// for the given time, and prints the longest wait for an answer, the median and the 99th
// percentile, and how many waits passed 100 ms.
//
//   stall_probe WINDOW SECONDS LABEL    (WINDOW in decimal or 0x hex, as xdotool gives it)
//
// DISPLAY names the server. A ping that has no answer 30 seconds after the time is up counts
// with the time it waited, and ends the run.
#include "bench/Median.h"
#include "bench/Xcb.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kLastAnswerTimeout = std::chrono::seconds(30);
// The pause between an answer and the next ping, so that the probe does not keep the event
// loop busy itself.
constexpr auto kGap = std::chrono::milliseconds(10);

class Pinger {
public:
    explicit Pinger(xcb_window_t window) : conn_(connectToX()), window_(window) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
        protocols_ = atom("WM_PROTOCOLS");
        ping_ = atom("_NET_WM_PING");
        // The answer goes to the root window, for its structure's listeners (Qt) or its
        // substructure's (EWMH's own words).
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(conn_);
    }
    ~Pinger() { xcb_disconnect(conn_); }

    // Sends one ping and waits for its answer until the deadline; the time it took, or
    // nothing when no answer came.
    bool ping(Clock::time_point deadline, Clock::duration& took) {
        const uint32_t serial = ++serial_;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window_;
        message.type = protocols_;
        message.data.data32[0] = ping_;
        message.data.data32[1] = serial;
        message.data.data32[2] = window_;
        const auto sent = Clock::now();
        xcb_send_event(conn_, 0, window_, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(conn_);
        while (Clock::now() < deadline) {
            XcbReply<xcb_generic_event_t> event(nextEvent(deadline), &std::free);
            if (!event || (event->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
                continue;
            const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
            if (answer->type == protocols_ && answer->data.data32[0] == ping_ &&
                answer->data.data32[1] == serial) {
                took = Clock::now() - sent;
                return true;
            }
        }
        took = Clock::now() - sent;
        return false;
    }

private:
    xcb_generic_event_t* nextEvent(Clock::time_point deadline) {
        return ::nextEvent(conn_, deadline);
    }
    xcb_atom_t atom(const char* name) { return internAtom(conn_, name); }

    xcb_connection_t* conn_;
    xcb_window_t window_;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t protocols_ = XCB_NONE;
    xcb_atom_t ping_ = XCB_NONE;
    uint32_t serial_ = 0;
};

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: stall_probe WINDOW SECONDS LABEL\n");
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const auto seconds = std::chrono::seconds(std::atoi(argv[2]));
    const char* label = argv[3];

    Pinger pinger(window);
    std::vector<double> waits;
    bool unanswered = false;
    const auto end = Clock::now() + seconds;
    while (Clock::now() < end) {
        Clock::duration took{};
        unanswered = !pinger.ping(end + kLastAnswerTimeout, took);
        waits.push_back(ms(took));
        if (unanswered)
            break;
        std::this_thread::sleep_for(kGap);
    }
    if (waits.empty()) {
        std::printf("%s: no ping sent\n", label);
        return 1;
    }
    std::vector<double> sorted = waits;
    std::sort(sorted.begin(), sorted.end());
    const double p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    const auto over100 =
        std::count_if(waits.begin(), waits.end(), [](double w) { return w > 100; });
    std::printf("%s: %zu pings in %lld s, longest wait for an answer %.1f ms%s, median %.1f ms, "
                "99th percentile %.1f ms, %ld waits over 100 ms\n",
                label, waits.size(), static_cast<long long>(seconds.count()), sorted.back(),
                unanswered ? " (no answer)" : "", median(waits), p99, static_cast<long>(over100));
    return 0;
}
