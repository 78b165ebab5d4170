#pragma once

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

// What a window manager adds round a window: its frame's widths.
struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// The top-level window of one client process, seen from outside through
// the X server, as a person (or a window manager) sees it, and asked what a
// taskbar or pager asks of a window manager.
class ClientWindow {
public:
    // Motif function and decoration bits.
    static constexpr unsigned long funcMinimize = 8, funcMaximize = 16, funcClose = 32;
    static constexpr unsigned long decorMenu = 16, decorMinimize = 32, decorMaximize = 64;

    // The first viewable window whose _NET_WM_PID is pid: a child of the
    // root, or of the frame a window manager has put round it.
    static std::optional<ClientWindow> find(XDisplay* display, pid_t pid);

    ClientWindow(XDisplay* display, XWindow window)
        : display_(display)
        , window_(window)
    {
    }

    XWindow id() const { return window_; }
    bool viewable() const;
    // Position on the screen and size of the client area.
    bool geometry(int& x, int& y, int& width, int& height) const;
    std::string title() const;  // _NET_WM_NAME, UTF-8
    std::string wmName() const; // WM_NAME
    SizeHints sizeHints() const;
    MotifHints motifHints() const;
    // The frame's widths as the window manager states them; none without one.
    FrameExtents frameExtents() const;
    // The actions the window manager offers for the window
    // ("_NET_WM_ACTION_CLOSE", ...); none without one.
    std::vector<std::string> allowedActions() const;
    // Taken on by a window manager (it has set WM_STATE).
    bool managed() const;
    // Minimised by the window manager.
    bool iconic() const;
    bool hasFocus() const;
    // The keyboard focus set straight away, as without a window manager.
    void focus() const;
    // Requests to the window manager, as a taskbar or pager sends them:
    // activate (raising and restoring the window), minimise, close.
    void activate() const;
    void minimize() const;
    void requestClose() const;
    // A DestroyNotify for the window sent as another client may send one,
    // to whoever watches the window's structure; the window stays.
    void sendDestroyNotify() const;
    // Maps the window, as its own client does.
    void map() const;

private:
    void sendToRoot(const char* message, long first, long second) const;

    XDisplay* display_;
    XWindow window_;
};

} // namespace harness
