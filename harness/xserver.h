#pragma once

#include "harness/process.h"

#include <memory>
#include <string>

struct _XDisplay;

namespace harness {

using XDisplay = _XDisplay;
using XWindow = unsigned long;

enum class WindowManager { None, Openbox };

// A private Xvfb on a display number it picks itself, with no window
// manager or with openbox in its stock Debian setup, and one connection to
// it for looking at windows.
class XServer {
public:
    static constexpr int width = 1280;
    static constexpr int height = 1024;

    // Returns once the window manager, if any, manages the screen.
    explicit XServer(WindowManager windowManager = WindowManager::None);
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer();

    const std::string& name() const { return name_; } // ":N"
    bool managed() const { return windowManager_ != nullptr; }
    XDisplay* display() const { return display_; }
    XWindow root() const;
    // Options that give a child this server as its DISPLAY.
    Process::Options clientOptions() const;
    // Waits until the server has handled every request sent so far.
    void sync() const;

private:
    void startOpenbox();

    std::unique_ptr<Process> xvfb_;
    std::unique_ptr<Process> windowManager_;
    std::string name_;
    XDisplay* display_ = nullptr;
};

} // namespace harness
