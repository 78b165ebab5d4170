#pragma once

#include <optional>
#include <string>

struct xcb_connection_t;

namespace viewer {

// Qt's platform layer aborts, with a core dump, when the X display it ends
// up on cannot be used. This tries the displays in the order Qt will, first
// of all, so that the program can end cleanly with one line instead. It
// finds no fault when a display Qt tries opens, or when Qt may run on a
// platform other than X and Wayland (QT_QPA_PLATFORM=offscreen): only a run
// that would end on an unusable X display is refused.
class DisplayCheck {
public:
    // The environment's values that choose Qt's platform and its display,
    // each null when unset.
    struct Environment {
        const char* platform = nullptr;       // QT_QPA_PLATFORM
        const char* sessionType = nullptr;    // XDG_SESSION_TYPE
        const char* waylandDisplay = nullptr; // WAYLAND_DISPLAY
        const char* waylandSocket = nullptr;  // WAYLAND_SOCKET
        const char* runtimeDir = nullptr;     // XDG_RUNTIME_DIR
        const char* display = nullptr;        // DISPLAY
    };

    // From the program's environment.
    DisplayCheck();
    explicit DisplayCheck(const Environment& environment);
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;
    ~DisplayCheck();

    // One line, without its newline.
    [[nodiscard]] const std::optional<std::string>& fault() const { return problem; }

private:
    // Why the X display cannot be used, if it cannot.
    std::optional<std::string> openX(const char* display);

    // Kept open while the check lives: an X server whose last client leaves
    // resets itself, and Qt's own connection would wait for that.
    xcb_connection_t* connection = nullptr;
    std::optional<std::string> problem;
};

} // namespace viewer
