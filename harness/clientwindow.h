#pragma once

#include "harness/screenshot.h"
#include "harness/xserver.h"

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace harness {

struct SizeHints {
    bool hasMin = false;
    bool hasMax = false;
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
};

// The functions and decorations a window asks the window manager for.
struct MotifHints {
    bool present = false;
    bool hasFunctions = false;
    bool hasDecorations = false;
    unsigned long functions = 0;   // the asked-for set, "all" already resolved
    unsigned long decorations = 0; // likewise
};

// The top-level window of one client process, seen from outside through
// the X server, as a person (or a window manager) sees it.
class ClientWindow {
public:
    // Motif function and decoration bits.
    static constexpr unsigned long funcResize = 2, funcMove = 4, funcMinimize = 8,
                                   funcMaximize = 16, funcClose = 32;
    static constexpr unsigned long decorMenu = 16, decorMinimize = 32, decorMaximize = 64;

    // The first viewable top-level window whose _NET_WM_PID is pid.
    static std::optional<ClientWindow> find(XDisplay* display, pid_t pid);

    XWindow id() const { return window_; }
    bool viewable() const;
    // Position on the screen and size of the client area.
    bool geometry(int& x, int& y, int& width, int& height) const;
    std::string title() const;    // _NET_WM_NAME, UTF-8
    std::string wmName() const;   // WM_NAME
    SizeHints sizeHints() const;
    MotifHints motifHints() const;
    bool hasFocus() const;
    void focus() const;
    // The client area's pixels; empty when the window is gone.
    Screenshot grab(int width, int height) const;

private:
    ClientWindow(XDisplay* display, XWindow window) : display_(display), window_(window) {}
    XDisplay* display_;
    XWindow window_;
};

} // namespace harness
