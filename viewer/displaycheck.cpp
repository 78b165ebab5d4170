#include "viewer/displaycheck.h"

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
        return list.substr(0, list.find_first_of(";:")) == "xcb";
    }
    return sessionType == nullptr || std::string_view(sessionType) != "wayland";
}

} // namespace

DisplayCheck::DisplayCheck()
    : DisplayCheck(std::getenv("QT_QPA_PLATFORM"), std::getenv("XDG_SESSION_TYPE"), std::getenv("DISPLAY"))
{
}

DisplayCheck::DisplayCheck(const char* platform, const char* sessionType, const char* display)
{
    if (!usesX(platform, sessionType))
        return;
    if (display == nullptr || *display == '\0') {
        problem = "korvan: cannot open the X display: DISPLAY is not set";
        return;
    }
    connection = xcb_connect(display, nullptr);
    if (xcb_connection_has_error(connection) != 0)
        problem = "korvan: cannot open the X display \"" + std::string(display) + "\"";
}

DisplayCheck::~DisplayCheck()
{
    // Also a connection in error is freed this way.
    if (connection != nullptr)
        xcb_disconnect(connection);
}

} // namespace viewer
