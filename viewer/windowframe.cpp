#include "viewer/windowframe.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace viewer {

namespace {

// xcb hands out replies that the caller frees.
template <class Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

} // namespace

QMargins windowFrame(const QWidget& window)
{
    // Only on the X platform is the window an X window: the offscreen one
    // may hold an X connection of its own too.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr ||
        x11->connection() == nullptr || window.internalWinId() == 0)
        return {};
    xcb_connection_t* connection = x11->connection();
    // The program has one connection, so the name is interned once: a round
    // trip less each time the window is placed. A failed lookup is asked
    // again next time.
    static xcb_atom_t atom = XCB_ATOM_NONE;
    if (atom == XCB_ATOM_NONE) {
        static constexpr char name[] = "_NET_FRAME_EXTENTS";
        const Owned<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr),
            &std::free);
        if (reply)
            atom = reply->atom;
    }
    if (atom == XCB_ATOM_NONE)
        return {};
    const Owned<xcb_get_property_reply_t> extents(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0,
                                                static_cast<xcb_window_t>(window.internalWinId()), atom,
                                                XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &std::free);
    if (!extents || extents->format != 32 || xcb_get_property_value_length(extents.get()) != 16)
        return {};
    // Left, right, top, bottom.
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(extents.get()));
    return {static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3])};
}

} // namespace viewer
