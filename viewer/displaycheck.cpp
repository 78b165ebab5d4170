#include "viewer/displaycheck.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace viewer {

namespace {

// The platforms Qt 6.4 tries, in order, by name without their options:
// those QT_QPA_PLATFORM lists ("xcb", "wayland;xcb", "xcb:nomitshm"); unset,
// Wayland where a Wayland display or session is named, and X in any case.
std::vector<std::string> platformsToTry(const DisplayCheck::Environment& environment)
{
    std::string_view list = "xcb";
    if (environment.platform != nullptr && *environment.platform != '\0')
        list = environment.platform;
    else if (environment.waylandDisplay != nullptr ||
             (environment.sessionType != nullptr && std::string_view(environment.sessionType) == "wayland"))
        list = "wayland;xcb";
    std::vector<std::string> names;
    for (;;) {
        const std::string_view entry = list.substr(0, list.find(';'));
        std::string name(entry.substr(0, entry.find(':')));
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        names.push_back(std::move(name));
        if (entry.size() == list.size())
            return names;
        list.remove_prefix(entry.size() + 1);
    }
}

// Why Qt's Wayland platform cannot reach a display, if it cannot: where
// libwayland looks, nothing answers. A socket passed down from the
// compositor is taken to work.
std::optional<std::string> waylandFault(const DisplayCheck::Environment& environment)
{
    if (environment.waylandSocket != nullptr)
        return std::nullopt;
    const std::string name = environment.waylandDisplay != nullptr ? environment.waylandDisplay : "wayland-0";
    const std::string fault = "cannot open the Wayland display \"" + name + "\"";
    std::string path = name;
    if (!name.starts_with('/')) {
        if (environment.runtimeDir == nullptr)
            return fault + ": XDG_RUNTIME_DIR is not set";
        path = std::string(environment.runtimeDir) + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return fault;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool answers =
        probe >= 0 && connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (probe >= 0)
        close(probe);
    if (answers)
        return std::nullopt;
    return fault;
}

// libxcb writes the server's reason for refusing a connection straight to
// descriptor 2. This takes it into a file of its own while it lives, so
// that the reason can go into the program's one line.
class StandardErrorCapture {
public:
    StandardErrorCapture()
        : file(memfd_create("korvan-stderr", MFD_CLOEXEC))
        , saved(file >= 0 ? fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0) : -1)
    {
        if (saved >= 0)
            dup2(file, STDERR_FILENO);
    }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;
    ~StandardErrorCapture()
    {
        restore();
        if (file >= 0)
            close(file);
    }

    // What was written, on one line, without the padding round it.
    std::string text()
    {
        restore();
        std::string said;
        if (file < 0 || lseek(file, 0, SEEK_SET) != 0)
            return said;
        char buffer[512];
        for (ssize_t got; (got = read(file, buffer, sizeof buffer)) > 0;)
            said.append(buffer, static_cast<std::size_t>(got));
        for (char& c : said) {
            if (static_cast<unsigned char>(c) < ' ')
                c = ' ';
        }
        said.erase(said.find_last_not_of(' ') + 1);
        said.erase(0, said.find_first_not_of(' '));
        return said;
    }

private:
    void restore()
    {
        if (saved < 0)
            return;
        dup2(saved, STDERR_FILENO);
        close(saved);
        saved = -1;
    }

    int file;
    int saved;
};

} // namespace

DisplayCheck::DisplayCheck()
    : DisplayCheck(Environment{
          .platform = std::getenv("QT_QPA_PLATFORM"),
          .sessionType = std::getenv("XDG_SESSION_TYPE"),
          .waylandDisplay = std::getenv("WAYLAND_DISPLAY"),
          .waylandSocket = std::getenv("WAYLAND_SOCKET"),
          .runtimeDir = std::getenv("XDG_RUNTIME_DIR"),
          .display = std::getenv("DISPLAY"),
      })
{
}

DisplayCheck::DisplayCheck(const Environment& environment)
{
    // Qt goes on to the next platform while one fails, and aborts once
    // none is left.
    std::vector<std::string> faults;
    bool xTried = false;
    for (const std::string& name : platformsToTry(environment)) {
        std::optional<std::string> fault;
        if (name == "xcb") {
            if (xTried)
                continue;
            xTried = true;
            fault = openX(environment.display);
        } else if (name.starts_with("wayland")) {
            fault = waylandFault(environment);
        } else if (name.empty()) {
            continue;
        } else {
            return; // a platform Qt may run on, or fail on in its own words
        }
        if (!fault)
            return;
        faults.push_back(std::move(*fault));
    }
    if (!xTried)
        return;
    std::string line = "korvan: ";
    for (std::size_t i = 0; i < faults.size(); ++i)
        line += (i > 0 ? "; " : "") + faults[i];
    problem = std::move(line);
}

DisplayCheck::~DisplayCheck()
{
    // Also a connection in error is freed this way.
    if (connection != nullptr)
        xcb_disconnect(connection);
}

std::optional<std::string> DisplayCheck::openX(const char* display)
{
    if (display == nullptr || *display == '\0')
        return "cannot open the X display: DISPLAY is not set";
    const std::string named = "the X display \"" + std::string(display) + "\"";
    int screen = 0;
    std::string reason;
    {
        StandardErrorCapture capture;
        connection = xcb_connect(display, &screen);
        reason = capture.text();
    }
    // libxcb itself refuses a screen number the server has not.
    const int error = xcb_connection_has_error(connection);
    if (error == XCB_CONN_CLOSED_INVALID_SCREEN)
        return "cannot use " + named + ": the server has no screen " + std::to_string(screen);
    if (error != 0)
        return "cannot open " + named + (reason.empty() ? "" : ": " + reason);
    return std::nullopt;
}

} // namespace viewer
