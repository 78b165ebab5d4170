#pragma once

#include "harness/clientwindow.h"
#include "harness/xserver.h"

namespace harness {

// A plain top-level window of the harness's own, for the keyboard focus to
// go to instead of the program. It asks to be placed where it is told, so
// that it covers nothing of the program's window, and counts the keys
// typed into it.
class PlainWindow {
public:
    // Mapped; returns once it is viewable.
    PlainWindow(const XServer& server, int x, int y, int width, int height);
    PlainWindow(const PlainWindow&) = delete;
    PlainWindow& operator=(const PlainWindow&) = delete;
    ~PlainWindow();

    ClientWindow view() const { return {display_, window_}; }
    // Key presses that have reached the window so far.
    int keysReceived();

private:
    XDisplay* display_;
    XWindow window_;
    int keys_ = 0;
};

} // namespace harness
