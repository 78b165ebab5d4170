#pragma once

#include <optional>
#include <string>

struct xcb_connection_t;

namespace viewer {

// Qt's platform layer aborts, with a core dump, when the X display it is to
// use cannot be opened. This opens it first, so that the program can end
// cleanly with one line instead. It finds no fault when the display opens or
// when the program will not use X at all (QT_QPA_PLATFORM=offscreen, a
// Wayland session).
class DisplayCheck {
public:
    // From QT_QPA_PLATFORM, XDG_SESSION_TYPE and DISPLAY.
    DisplayCheck();
    // From the given values of those, each null when unset.
    DisplayCheck(const char* platform, const char* sessionType, const char* display);
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;
    ~DisplayCheck();

    // One line, without its newline.
    [[nodiscard]] const std::optional<std::string>& fault() const { return problem; }

private:
    // Kept open while the check lives: an X server whose last client leaves
    // resets itself, and Qt's own connection would wait for that.
    xcb_connection_t* connection = nullptr;
    std::optional<std::string> problem;
};

} // namespace viewer
