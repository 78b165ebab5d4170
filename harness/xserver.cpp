#include "harness/xserver.h"

#include "harness/clientwindow.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <random>
#include <stdexcept>
#include <thread>
#include <unistd.h>

#include <X11/Xlib.h>

namespace harness {

namespace {

// A window that goes away between two requests must not end the harness:
// Xlib's own handler would exit the process. Callers check their results.
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

// What Xvfb calls its screen's file in the directory it is given.
constexpr const char* screenFileName = "/Xvfb_screen0";
constexpr const char* cookieFileName = "/cookie";
constexpr const char* cookieProtocol = "MIT-MAGIC-COOKIE-1";

// A fresh cookie, and an authority file that offers it for every display:
// the server's number is not known until it has started.
std::string writeCookie(const std::string& path)
{
    std::random_device random;
    std::string cookie;
    for (int i = 0; i < 16; ++i)
        cookie.push_back(static_cast<char>(random() & 0xff));
    const auto field = [](std::string text) {
        return std::string{static_cast<char>(text.size() >> 8), static_cast<char>(text.size() & 0xff)} + text;
    };
    constexpr char familyWild[] = {'\xff', '\xff'};
    const std::string entry =
        std::string(familyWild, 2) + field("") + field("") + field(cookieProtocol) + field(cookie);
    std::ofstream out(path, std::ios::binary);
    out << entry;
    if (!out.flush())
        throw std::runtime_error("cannot write the cookie file " + path);
    return cookie;
}

std::string readDisplayNumber(int fd, std::chrono::milliseconds timeout)
{
    std::string text;
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (text.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            throw std::runtime_error("Xvfb did not report its display in time");
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buffer[32];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            throw std::runtime_error("Xvfb ended before it reported its display");
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text.substr(0, text.find('\n'));
}

} // namespace

XServer::ScreenDirectory::ScreenDirectory()
{
    // In memory, not on a disk that would write every change of the screen back.
    char made[] = "/dev/shm/korvan-xvfb-XXXXXX";
    if (mkdtemp(made) == nullptr)
        throw std::runtime_error("no directory for the screen file");
    path = made;
}

XServer::ScreenDirectory::~ScreenDirectory()
{
    // The server may map the file still; it goes with the server's mapping.
    unlink((path + screenFileName).c_str());
    unlink((path + cookieFileName).c_str());
    rmdir(path.c_str());
}

XServer::XServer(WindowManager windowManager, Access access)
    : screenFile_(directory_.path + screenFileName)
{
    std::string cookie;
    if (access == Access::Cookie) {
        cookieFile_ = directory_.path + cookieFileName;
        cookie = writeCookie(cookieFile_);
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    Process::Options options;
    options.quiet = true;
    options.passFd = fds[1];
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> command{"Xvfb",   "-displayfd",    "3",         "-screen", "0",       screen,
                                     "-fbdir", directory_.path, "-nolisten", "tcp",     "-noreset"};
    if (!cookieFile_.empty()) {
        command.emplace_back("-auth");
        command.push_back(cookieFile_);
    }
    try {
        xvfb_ = std::make_unique<Process>(command, options);
        close(fds[1]);
        name_ = ":" + readDisplayNumber(fds[0], std::chrono::seconds(30));
    } catch (...) {
        close(fds[0]);
        throw;
    }
    close(fds[0]);
    XSetErrorHandler(ignoreError);
    // This process's own connection shows the cookie without an authority
    // file; later connections go back to the usual one.
    if (!cookie.empty())
        XSetAuthorization(const_cast<char*>(cookieProtocol), static_cast<int>(std::strlen(cookieProtocol)),
                          cookie.data(), static_cast<int>(cookie.size()));
    display_ = XOpenDisplay(name_.c_str());
    if (!cookie.empty())
        XSetAuthorization(nullptr, 0, nullptr, 0);
    if (display_ == nullptr)
        throw std::runtime_error("cannot open display " + name_);
    if (windowManager == WindowManager::Openbox)
        startOpenbox();
}

void XServer::startOpenbox()
{
    // The stock configuration, whatever the user running the tests keeps in
    // their own; no session manager to register with.
    Process::Options options = clientOptions();
    options.quiet = true;
    windowManager_ = std::make_unique<Process>(
        std::vector<std::string>{"openbox", "--sm-disable", "--config-file", "/etc/xdg/openbox/rc.xml"},
        options);
    // Openbox names its check window on the root as it takes the screen,
    // and only then lists what it supports and where the work area is,
    // which a program reads as it starts. Once it has managed a window of
    // ours, it has done all that and runs its event loop.
    const Window probe = XCreateSimpleWindow(display_, root(), 0, 0, 16, 16, 0, 0, 0);
    XMapWindow(display_, probe);
    XSync(display_, False);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!ClientWindow(display_, probe).managed()) {
        if (!windowManager_->running())
            throw std::runtime_error("openbox ended during start-up");
        if (std::chrono::steady_clock::now() > end)
            throw std::runtime_error("openbox managed no window within 30 s");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    XDestroyWindow(display_, probe);
    XSync(display_, False);
}

XServer::~XServer()
{
    if (display_ != nullptr)
        XCloseDisplay(display_);
    // Before the server, so that it does not complain of a lost display.
    windowManager_.reset();
}

XWindow XServer::root() const
{
    return DefaultRootWindow(display_);
}

Process::Options XServer::clientOptions() const
{
    Process::Options options;
    options.env = {{"DISPLAY", name_}, {"QT_QPA_PLATFORM", "xcb"}};
    if (!cookieFile_.empty())
        options.env.emplace_back("XAUTHORITY", cookieFile_);
    return options;
}

} // namespace harness
