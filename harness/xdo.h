#pragma once

#include "harness/xserver.h"

#include <string>
#include <vector>

namespace harness {

// Real input through xdotool: key presses, pointer moves and clicks as the
// X server would get them from a keyboard and a mouse.
class Xdo {
public:
    explicit Xdo(const XServer& server)
        : server_(server)
    {
    }

    // Each keysym pressed and released in turn ("comma", "KP_Add", "a").
    void keys(const std::vector<std::string>& keysyms, int delayMs = 12) const;
    void key(const std::string& keysym) const { keys({keysym}); }
    // Screen coordinates. A move to the spot where the pointer already is
    // sends nothing: no X server reports a move there.
    void moveTo(int x, int y) const;
    void click() const;
    void doubleClick() const;
    // Destroys the window outright, as a killed client or a broken window
    // manager may: no close request first (xdotool windowclose).
    void destroyWindow(XWindow window) const;
    // Starts xdotool without waiting for it.
    std::unique_ptr<Process> start(const std::vector<std::string>& args) const;

private:
    void run(const std::vector<std::string>& args) const;
    const XServer& server_;
    mutable int x_ = -1, y_ = -1; // where the pointer was last put
};

} // namespace harness
