// The X11 half: under X11 (and XWayland) the window manager is asked through the X server;
// under native Wayland, Qt's own calls do what the compositor allows.
#include "WindowSystem.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointF>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

namespace pomelk {
namespace {

template <typename Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// The X connection where the window lives on an X server, else null.
xcb_connection_t* x11Connection(const QWidget* window) {
    if (window->windowHandle() == nullptr || QGuiApplication::platformName() != u"xcb")
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::strlen(name), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Whether the window manager lists the atom among what it supports (_NET_SUPPORTED).
bool rootListsSupported(xcb_connection_t* c, xcb_window_t root, xcb_atom_t atom) {
    const xcb_atom_t supported = internAtom(c, "_NET_SUPPORTED");
    const XcbReply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096),
                               nullptr),
        &std::free);
    if (!property || property->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(property.get()));
    const int count = xcb_get_property_value_length(property.get()) / 4;
    return std::find(atoms, atoms + count, atom) != atoms + count;
}

// The client area as the X server has it now.
QRect serverClientRect(xcb_connection_t* c, xcb_window_t id) {
    const XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr), &std::free);
    if (!geometry)
        return {};
    const XcbReply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, geometry->root, 0, 0),
                                        nullptr),
        &std::free);
    if (!origin)
        return {};
    return {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
}

// The frame's extents in device pixels, as the window manager set them; none while the window
// is the root window's child; nothing known from a window manager without the property.
std::optional<QMargins> deviceFrameExtents(xcb_connection_t* c, xcb_window_t id) {
    const XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr), &std::free);
    if (!tree || tree->parent == tree->root)
        return QMargins();
    const xcb_atom_t extents = internAtom(c, "_NET_FRAME_EXTENTS");
    const XcbReply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &std::free);
    if (!property || extents == XCB_ATOM_NONE || property->format != 32 ||
        xcb_get_property_value_length(property.get()) != 16)
        return std::nullopt;
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(property.get()));
    return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                    static_cast<int>(v[3]));
}

// The resize increments that the window asks the window manager for (WM_NORMAL_HINTS): Qt asks
// for its scale rounded, 2 device pixels at 150 %, and the window manager rounds a size down to
// them.
QSize sizeStep(xcb_connection_t* c, xcb_window_t id) {
    constexpr std::uint32_t kResizeIncrements = 1U << 6; // PResizeInc
    constexpr int kWords = 18;                           // the whole of WM_SIZE_HINTS
    const XcbReply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(c,
                               xcb_get_property(c, 0, id, XCB_ATOM_WM_NORMAL_HINTS,
                                                XCB_ATOM_WM_SIZE_HINTS, 0, kWords),
                               nullptr),
        &std::free);
    if (!property || property->format != 32 ||
        xcb_get_property_value_length(property.get()) != kWords * 4)
        return {1, 1};
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(property.get()));
    if ((v[0] & kResizeIncrements) == 0 || v[9] < 1 || v[10] < 1)
        return {1, 1};
    return {static_cast<int>(v[9]), static_cast<int>(v[10])};
}

// Long enough for any window manager at work, short enough not to be felt without one.
constexpr int kWindowManagerPatienceMs = 500;

} // namespace

// Placing the window, keeping it on top and moving it with the window manager need X11: under
// Wayland the clock runs through XWayland, unless the user named a platform.
void chooseWindowSystem() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

QMargins frameExtents(const QWidget* window) {
    xcb_connection_t* c = x11Connection(window);
    const std::optional<QMargins> device =
        c != nullptr ? deviceFrameExtents(c, static_cast<xcb_window_t>(window->winId()))
                     : std::nullopt;
    if (!device) // Qt's figure is converted already
        return window->windowHandle() != nullptr ? window->windowHandle()->frameMargins()
                                                 : QMargins();
    const qreal scale = window->devicePixelRatioF();
    return {qRound(device->left() / scale), qRound(device->top() / scale),
            qRound(device->right() / scale), qRound(device->bottom() / scale)};
}

DevicePlacement devicePlacement(const QWidget* window) {
    xcb_connection_t* c = x11Connection(window);
    if (c == nullptr)
        return qtDevicePlacement(window);
    const auto id = static_cast<xcb_window_t>(window->winId());
    const QRect client = serverClientRect(c, id);
    const std::optional<QMargins> extents = deviceFrameExtents(c, id);
    if (client.isNull() || !extents)
        return qtDevicePlacement(window);
    DevicePlacement placement = qtDevicePlacement(window);
    placement.frameTopLeft = client.topLeft() - QPoint(extents->left(), extents->top());
    placement.clientSize = client.size();
    placement.sizeStep = sizeStep(c, id);
    return placement;
}

void awaitFrame(QWidget* window, bool framed) {
    if (x11Connection(window) == nullptr || !window->windowHandle()->isVisible())
        return;
    const QDeadlineTimer deadline(kWindowManagerPatienceMs);
    while (frameExtents(window).isNull() == framed && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
}

void moveClientArea(QWidget* window, QPoint topLeft) {
    window->setGeometry(QRect(topLeft, window->size()));
    xcb_connection_t* c = x11Connection(window);
    if (c == nullptr || !window->windowHandle()->isVisible())
        return;
    // The server has the window in device pixels.
    const DevicePlacement placement = qtDevicePlacement(window);
    const QPoint deviceTopLeft =
        (QPointF(topLeft - placement.screenOrigin) * placement.scale).toPoint() +
        placement.screenOrigin;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const QDeadlineTimer deadline(kWindowManagerPatienceMs);
    while (serverClientRect(c, id).topLeft() != deviceTopLeft && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(2);
    }
}

bool leftButtonIsDown() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Platforms other than xcb may offer the interface without a connection.
    if (xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
            xcb_query_pointer_reply(c, xcb_query_pointer(c, screen->root), nullptr), &std::free);
        return reply && (reply->mask & XCB_BUTTON_MASK_1) != 0;
    }
    return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

bool startWindowManagerMove(QWidget* window, QPoint pointer) {
    xcb_connection_t* c = x11Connection(window);
    if (c == nullptr) {
        QWindow* handle = window->windowHandle();
        return handle != nullptr && handle->startSystemMove();
    }
    // Qt's own request names the last pointer position that it saw on the window, measured
    // from where the window stood then: wrong by as much as the window has moved since.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t moveResize = internAtom(c, "_NET_WM_MOVERESIZE");
    if (!rootListsSupported(c, root, moveResize))
        return false;
    const QPoint at = (QPointF(pointer) * window->devicePixelRatioF()).toPoint();
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = moveResize;
    message.data.data32[0] = static_cast<std::uint32_t>(at.x());
    message.data.data32[1] = static_cast<std::uint32_t>(at.y());
    message.data.data32[2] = 8; // _NET_WM_MOVERESIZE_MOVE
    message.data.data32[3] = XCB_BUTTON_INDEX_1;
    message.data.data32[4] = 1; // asked by an application
    // The window manager takes the pointer over from the press's implicit grab.
    xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    return true;
}

} // namespace pomelk
