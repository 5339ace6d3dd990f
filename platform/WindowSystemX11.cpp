// The X11 half: under X11 (and XWayland) the window manager is asked through the X server;
// under native Wayland, Qt's own calls do what the compositor allows.
#include "DevicePixels.h"
#include "WindowSystem.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>
#include <algorithm>
#include <array>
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

// The atom of the frame's extents, asked of the server once it exists: the frame is polled
// while a change of mode waits for it, and a window manager makes the atom only when it first
// sets the property. The program has the one connection, Qt's.
xcb_atom_t frameExtentsAtom(xcb_connection_t* c) {
    static xcb_atom_t atom = XCB_ATOM_NONE;
    if (atom == XCB_ATOM_NONE)
        atom = internAtom(c, "_NET_FRAME_EXTENTS");
    return atom;
}

// The frame's extents in device pixels, as the window manager set them; none while the window
// is the root window's child; nothing known from a window manager without the property.
std::optional<QMargins> deviceFrameExtents(xcb_connection_t* c, xcb_window_t id) {
    const XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr), &std::free);
    if (!tree || tree->parent == tree->root)
        return QMargins();
    const xcb_atom_t extents = frameExtentsAtom(c);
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

// The window's WM_NORMAL_HINTS, all eighteen words of them, or none.
std::optional<std::array<std::uint32_t, 18>> normalHints(xcb_connection_t* c, xcb_window_t id) {
    const XcbReply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18),
            nullptr),
        &std::free);
    std::array<std::uint32_t, 18> hints{};
    if (!property || property->format != 32 ||
        xcb_get_property_value_length(property.get()) != sizeof hints)
        return std::nullopt;
    std::memcpy(hints.data(), xcb_get_property_value(property.get()), sizeof hints);
    return hints;
}

// The resize increments that the window asks the window manager for: Qt asks for its scale
// rounded, 2 device pixels at 150 %, and the window manager rounds a size down to them.
QSize sizeStep(xcb_connection_t* c, xcb_window_t id) {
    constexpr std::uint32_t kResizeIncrements = 1U << 6; // PResizeInc
    const auto hints = normalHints(c, id);
    if (!hints || ((*hints)[0] & kResizeIncrements) == 0 || (*hints)[9] < 1 || (*hints)[10] < 1)
        return {1, 1};
    return {static_cast<int>((*hints)[9]), static_cast<int>((*hints)[10])};
}

// Whether the window manager takes a place asked for as the frame's (north-west gravity, the
// default, which Qt asks for once a window is placed by its frame) rather than the client
// area's (static gravity).
bool placesByFrame(xcb_connection_t* c, xcb_window_t id) {
    constexpr std::uint32_t kGravity = 1U << 9; // PWinGravity
    const auto hints = normalHints(c, id);
    return !hints || ((*hints)[0] & kGravity) == 0 || (*hints)[17] == XCB_GRAVITY_NORTH_WEST;
}

// Asks the window manager to put the client area at `topLeft` and, if given, to size it, in
// device pixels: Qt's requests, in device-independent pixels, land a device pixel off where the
// scale leaves device pixels between them (451 at 150 %, which 300 and 301 miss), and send the
// size along, which the window manager rounds down to its steps once more (524 at 175 % is a
// request for 523, made 522).
void configureClientArea(xcb_connection_t* c, xcb_window_t id, QPoint topLeft, QSize size = {}) {
    QPoint at = topLeft;
    if (placesByFrame(c, id)) {
        const std::optional<QMargins> extents = deviceFrameExtents(c, id);
        if (extents)
            at -= QPoint(extents->left(), extents->top());
    }
    std::array<std::uint32_t, 4> values{
        static_cast<std::uint32_t>(at.x()), static_cast<std::uint32_t>(at.y()),
        static_cast<std::uint32_t>(size.width()), static_cast<std::uint32_t>(size.height())};
    std::uint16_t mask = XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y;
    if (!size.isEmpty())
        mask |= XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT;
    xcb_configure_window(c, id, mask, values.data());
    xcb_flush(c);
}

// Asks the window manager for the client area's size alone, in device pixels: a move under way
// (the window manager's own, in a drag) goes on from where it is.
void configureClientSize(xcb_connection_t* c, xcb_window_t id, QSize size) {
    const std::array<std::uint32_t, 2> values{static_cast<std::uint32_t>(size.width()),
                                              static_cast<std::uint32_t>(size.height())};
    xcb_configure_window(c, id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values.data());
    xcb_flush(c);
}

// A window that Qt finds on a screen of another scale is asked for its size in device-independent
// pixels from before, in the new scale's device pixels. Qt tells of the new screen through the
// window's native window, which is made when the window is first shown and again only if Qt
// makes it anew.
class ScaleChangeResize : public QObject {
public:
    explicit ScaleChangeResize(QWidget* window)
        : QObject(window), window_(window), moveEnd_(new QTimer(this)) {
        window->installEventFilter(this);
        moveEnd_->setInterval(50);
        connect(moveEnd_, &QTimer::timeout, this, [this] {
            if (leftButtonIsDown())
                return;
            moveEnd_->stop();
            askForSize();
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        QWindow* handle = window_->windowHandle();
        if (event->type() == QEvent::WinIdChange && handle != nullptr && handle != watched_) {
            watched_ = handle;
            connect(handle, &QWindow::screenChanged, this, &ScaleChangeResize::screenChanged);
        }
        return false;
    }

private:
    // Qt reports the window's size in the new scale only after this: the widget has still the
    // size it had on the screen it left. A window manager that reports a move while it moves
    // the window takes no request until the button is up (Metacity, xfwm4), so a move under
    // way is waited for, and the size from before it stays the one to ask for.
    void screenChanged() {
        if (x11Connection(window_) == nullptr)
            return;
        if (!moveEnd_->isActive())
            size_ = window_->size();
        if (leftButtonIsDown()) {
            moveEnd_->start();
            return;
        }
        askForSize();
    }

    // Between two screens of one scale nothing changes and nothing is asked.
    void askForSize() {
        xcb_connection_t* c = x11Connection(window_);
        if (c == nullptr)
            return;
        const auto id = static_cast<xcb_window_t>(window_->winId());
        const QRect client = serverClientRect(c, id);
        const qreal scale = window_->devicePixelRatioF();
        const QRect screen = window_->screen()->geometry();
        const QRect rescaled = rescaledClientArea(client, size_, scale,
                                                  toDevicePixels(screen, scale, screen.topLeft()));
        if (client.isNull() || rescaled == client)
            return;
        if (rescaled.topLeft() == client.topLeft())
            configureClientSize(c, id, rescaled.size());
        else
            configureClientArea(c, id, rescaled.topLeft(), rescaled.size());
    }

    QWidget* window_;
    QPointer<QWindow> watched_;
    QSize size_;      // device-independent pixels, from before the change
    QTimer* moveEnd_; // looks for the end of a move under way
};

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
    return fromDevicePixels(*device, window->devicePixelRatioF());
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
    placement.clientTopLeft = client.topLeft();
    placement.clientSize = client.size();
    placement.sizeStep = sizeStep(c, id);
    return placement;
}

bool frameIsAsAsked(const QWidget* window, bool framed) {
    if (x11Connection(window) == nullptr || !window->windowHandle()->isVisible())
        return true;
    return frameExtents(window).isNull() != framed;
}

void moveClientArea(QWidget* window, QPoint topLeft) {
    xcb_connection_t* c = x11Connection(window);
    if (c == nullptr || !window->windowHandle()->isVisible()) {
        window->setGeometry(QRect(topLeft, window->size()));
        return;
    }
    // The server has the window in device pixels.
    const DevicePlacement placement = qtDevicePlacement(window);
    const QPoint deviceTopLeft = toDevicePixels(topLeft, placement.scale, placement.screenOrigin);
    const auto id = static_cast<xcb_window_t>(window->winId());
    configureClientArea(c, id, deviceTopLeft);
}

void keepSizeAcrossScales(QWidget* window) {
    new ScaleChangeResize(window);
}

bool windowManagerAnswersAtOnce() {
    return false;
}

void restoreClientArea(QWidget* window, const QRect& client, const QRect& device) {
    xcb_connection_t* c = x11Connection(window);
    if (c == nullptr) {
        window->setGeometry(client);
        return;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    if (serverClientRect(c, id) == device)
        return;
    // Ours alone: Qt sends nothing for a geometry it believes the window has already (it
    // learns of the window manager's move later), and its request sent beside ours could be
    // the one the window manager takes last, a device pixel off, which Qt reports as no move.
    configureClientArea(c, id, device.topLeft(), device.size());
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
    const DevicePlacement placement = qtDevicePlacement(window);
    const QPoint at = toDevicePixels(pointer, placement.scale, placement.screenOrigin);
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
