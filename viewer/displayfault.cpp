/*
 * Tells, before Qt starts, whether the X display Qt would use cannot be opened. usesX reads
 * QT_QPA_PLATFORM and XDG_SESSION_TYPE, and only when X is chosen is DISPLAY connected to once and
 * let go. The form without arguments feeds in the environment's values.
 */
#include "viewer/displayfault.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace viewer {

namespace {

// Qt tries the platforms QT_QPA_PLATFORM lists ("xcb", "wayland;xcb",
// "xcb:option") in order; unset, X, except in a Wayland session.
bool usesX(const char* platform, const char* sessionType)
{
    if (platform != nullptr && *platform != '\0') {
        const std::string_view list(platform);
        // Only the first entry counts, cut at ';' or ':'. For example, "xcb:nomitshm" gives "xcb",
        // while "wayland;xcb" gives "wayland" and so no check.
        return list.substr(0, list.find_first_of(";:")) == "xcb";
    }
    return sessionType == nullptr || std::string_view(sessionType) != "wayland";
}

} // namespace

std::optional<std::string> displayFault(const char* platform, const char* sessionType,
                                        const char* display)
{
    if (!usesX(platform, sessionType))
        return std::nullopt;
    if (display == nullptr || *display == '\0')
        return "korvan: cannot open the X display: DISPLAY is not set";
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool opened = xcb_connection_has_error(connection) == 0;
    // Closed whether it opened or not; only the outcome is kept.
    xcb_disconnect(connection);
    if (opened)
        return std::nullopt;
    return "korvan: cannot open the X display \"" + std::string(display) + "\"";
}

std::optional<std::string> displayFault()
{
    return displayFault(std::getenv("QT_QPA_PLATFORM"), std::getenv("XDG_SESSION_TYPE"),
                        std::getenv("DISPLAY"));
}

} // namespace viewer
