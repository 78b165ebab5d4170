#pragma once

#include <optional>
#include <string>

namespace viewer {

// Qt's platform layer aborts, with a core dump, when the X display it is
// to use cannot be opened. These say so first, in one line, so that the
// program can end cleanly instead: nothing when the display opens or when
// the program will not use X at all (QT_QPA_PLATFORM=offscreen, a Wayland
// session).
std::optional<std::string> displayFault();
// The same from the given values of QT_QPA_PLATFORM, XDG_SESSION_TYPE and
// DISPLAY, each null when unset.
std::optional<std::string> displayFault(const char* platform, const char* sessionType,
                                        const char* display);

} // namespace viewer
