#pragma once

#include "harness/process.h"

#include <memory>
#include <string>

struct _XDisplay;

namespace harness {

using XDisplay = _XDisplay;
using XWindow = unsigned long;

enum class WindowManager { None, Openbox };

// Who may connect: anyone on this machine, or only a client that shows the
// server's cookie.
enum class Access { Open, Cookie };

// A private Xvfb on a display number it picks itself, with no window
// manager or with openbox in its stock Debian setup, and one connection to
// it for looking at windows. The server keeps its screen in a file of its
// own, which Framebuffer reads.
class XServer {
public:
    static constexpr int width = 1280;
    static constexpr int height = 1024;

    // Returns once the window manager, if any, manages the screen.
    explicit XServer(WindowManager windowManager = WindowManager::None, Access access = Access::Open);
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer();

    const std::string& name() const { return name_; } // ":N"
    bool managed() const { return windowManager_ != nullptr; }
    const std::string& screenFile() const { return screenFile_; }
    const std::string& cookieFile() const { return cookieFile_; } // empty when anyone may connect
    XDisplay* display() const { return display_; }
    XWindow root() const;
    // Options that give a child this server as its DISPLAY, and its cookie
    // where it asks for one.
    Process::Options clientOptions() const;

private:
    void startOpenbox();

    // Made first and removed last, with the screen file and the cookie in
    // it, also when the server fails to start.
    struct ScreenDirectory {
        ScreenDirectory();
        ScreenDirectory(const ScreenDirectory&) = delete;
        ScreenDirectory& operator=(const ScreenDirectory&) = delete;
        ~ScreenDirectory();
        std::string path;
    };
    ScreenDirectory directory_;
    std::string screenFile_;
    std::string cookieFile_; // empty when anyone may connect
    std::unique_ptr<Process> xvfb_;
    std::unique_ptr<Process> windowManager_;
    std::string name_;
    XDisplay* display_ = nullptr;
};

} // namespace harness
