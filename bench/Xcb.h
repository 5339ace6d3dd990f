#pragma once

// What the probes that watch windows share of their talk with the X server.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <xcb/xcb.h>

template <typename T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

// A connection to the server that DISPLAY names; ends the probe when there is none.
inline xcb_connection_t* connectToX() {
    xcb_connection_t* conn = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(conn)) {
        std::fprintf(stderr, "cannot connect to the X server\n");
        std::exit(2);
    }
    return conn;
}

// The next event from the server, or none once the deadline has passed.
inline xcb_generic_event_t* nextEvent(xcb_connection_t* conn,
                                      std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(conn))
            return event;
        if (xcb_connection_has_error(conn)) {
            std::fprintf(stderr, "lost the X server\n");
            std::exit(2);
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return nullptr;
        pollfd fd{xcb_get_file_descriptor(conn), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(left.count()));
    }
}

inline xcb_atom_t internAtom(xcb_connection_t* conn, const char* name) {
    XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            conn, xcb_intern_atom(conn, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : XCB_NONE;
}
