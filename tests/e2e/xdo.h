#pragma once

#include "xserver.h"

#include <string>
#include <vector>

namespace e2e {

// Real input through xdotool: key presses, pointer moves and clicks as the
// X server would get them from a keyboard and a mouse.
class Xdo {
public:
    explicit Xdo(const XServer& server) : server_(server) {}

    // Each keysym pressed and released in turn ("comma", "KP_Add", "a").
    void keys(const std::vector<std::string>& keysyms, int delayMs = 12) const;
    void key(const std::string& keysym) const { keys({keysym}); }
    void moveTo(int x, int y) const; // screen coordinates
    void click() const;
    void doubleClick() const;
    // Starts xdotool without waiting for it.
    std::unique_ptr<Process> start(const std::vector<std::string>& args) const;

private:
    void run(const std::vector<std::string>& args) const;
    const XServer& server_;
};

} // namespace e2e
