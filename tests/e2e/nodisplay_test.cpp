// The built program where it cannot start: no display it can use, or too
// little memory. One line of its own naming the cause, status 1, and no
// abort by Qt's platform layer; and where Qt can run, it does.

#include "harness/clientwindow.h"
#include "harness/process.h"
#include "harness/xserver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace e2e {
namespace {

using namespace std::chrono_literals;

// A display number that no server here answers: no socket, no lock file.
std::string displayWithNoServer()
{
    for (int n = 4242;; ++n) {
        const std::string number = std::to_string(n);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + number) &&
            !std::filesystem::exists("/tmp/.X" + number + "-lock"))
            return ":" + number;
    }
}

enum class Server { None, Open, Cookie };

enum class Display {
    Unset,
    NoServer,    // a display number no server answers
    Server,      // the private server's
    FifthScreen, // the private server's screen 5, of its one
};

struct StartCase {
    const char* name;
    Server server;
    Display display;
    const char* platform;    // QT_QPA_PLATFORM, or nullptr for unset
    const char* sessionType; // XDG_SESSION_TYPE, or nullptr for unset
    bool littleMemory;       // under ulimit -v 100000
    const char* said;        // part of the one line; nullptr where the program runs
    bool namesDisplay;       // the line names DISPLAY's value
};

void PrintTo(const StartCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each case in a private folder, which also stands for XDG_RUNTIME_DIR: no
// Wayland display is there.
class StartTest : public ::testing::TestWithParam<StartCase> {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "korvan-start-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no private temporary folder");
        folder = pattern;
    }

    void TearDown() override { std::filesystem::remove_all(folder); }

    // The program's options for the case, with its error output to a file
    // in the private folder. A program that is to run shows the server's
    // cookie, if it has one; any other shows none.
    harness::Process::Options options(const StartCase& c, const harness::XServer* server,
                                      const std::string& display) const
    {
        harness::Process::Options o;
        o.unset = {"DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "WAYLAND_DISPLAY", "WAYLAND_SOCKET"};
        std::string authority = folder + "/no-cookies";
        if (server != nullptr && c.said == nullptr && !server->cookieFile().empty())
            authority = server->cookieFile();
        o.env = {{"XDG_RUNTIME_DIR", folder}, {"XAUTHORITY", authority}};
        if (c.display != Display::Unset)
            o.env.emplace_back("DISPLAY", display);
        if (c.platform != nullptr)
            o.env.emplace_back("QT_QPA_PLATFORM", c.platform);
        if (c.sessionType != nullptr)
            o.env.emplace_back("XDG_SESSION_TYPE", c.sessionType);
        o.errorPath = folder + "/said.txt";
        return o;
    }

    static std::string displayFor(const StartCase& c, const harness::XServer* server)
    {
        switch (c.display) {
        case Display::Unset: return {};
        case Display::NoServer: return displayWithNoServer();
        case Display::Server: return server->name();
        case Display::FifthScreen: return server->name() + ".5";
        }
        return {};
    }

    static std::vector<std::string> command(const StartCase& c)
    {
        if (c.littleMemory)
            return {"/bin/sh", "-c", "ulimit -v 100000 && exec \"$0\"", KORVAN_PROGRAM};
        return {KORVAN_PROGRAM};
    }

    std::string said() const
    {
        std::ifstream in(folder + "/said.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string folder;
};

class RefusedStart : public StartTest {};

TEST_P(RefusedStart, SaysWhyInOneLineAndExitsWithStatusOne)
{
    const StartCase& c = GetParam();
    std::unique_ptr<harness::XServer> server;
    if (c.server != Server::None)
        server = std::make_unique<harness::XServer>(harness::WindowManager::None,
                                                    c.server == Server::Cookie ? harness::Access::Cookie
                                                                               : harness::Access::Open);
    const std::string display = displayFor(c, server.get());

    const int status = harness::runCommand(command(c), options(c, server.get(), display), 30s);

    const std::string text = said();
    EXPECT_EQ(status, 1) << "said: " << text;
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "not one line: " << text;
    EXPECT_EQ(text.rfind("korvan: ", 0), 0u) << "said: " << text;
    EXPECT_NE(text.find(c.said), std::string::npos) << "said: " << text;
    if (c.namesDisplay) {
        EXPECT_NE(text.find("\"" + display + "\""), std::string::npos) << "said: " << text;
    }
}

// Names with "Memory" in them are the cases under a memory limit.
INSTANTIATE_TEST_SUITE_P(
    Each, RefusedStart,
    ::testing::Values(
        StartCase{"DisplayUnset", Server::None, Display::Unset, nullptr, nullptr, false, "DISPLAY is not set",
                  false},
        StartCase{"DisplayWithNoServer", Server::None, Display::NoServer, nullptr, nullptr, false,
                  "cannot open the X display", true},
        StartCase{"XcbAskedForDisplayUnset", Server::None, Display::Unset, "xcb", nullptr, false,
                  "DISPLAY is not set", false},
        StartCase{"XcbAskedForDisplayWithNoServer", Server::None, Display::NoServer, "xcb", nullptr, false,
                  "cannot open the X display", true},
        StartCase{"ScreenTheServerHasNot", Server::Open, Display::FifthScreen, nullptr, nullptr, false,
                  "the server has no screen 5", true},
        StartCase{
            "WaylandSessionWithNoDisplay", Server::None, Display::Unset, nullptr, "wayland", false,
            "cannot open the Wayland display \"wayland-0\"; cannot open the X display: DISPLAY is not set",
            false},
        StartCase{"WaylandSessionWithDisplayOfNoServer", Server::None, Display::NoServer, nullptr, "wayland",
                  false, "cannot open the Wayland display \"wayland-0\"; cannot open the X display", true},
        StartCase{"AuthorizationRefused", Server::Cookie, Display::Server, nullptr, nullptr, false,
                  "\": Authorization required, but no authorization protocol specified", true},
        StartCase{"MemoryTooLittleForThePictures", Server::Open, Display::Server, nullptr, nullptr, true,
                  "korvan: not enough memory for the pictures", false}),
    [](const auto& c) { return std::string(c.param.name); });

class RunningStart : public StartTest {};

// Where a display Qt tries works, the program opens its window and keeps
// running.
TEST_P(RunningStart, OpensItsWindow)
{
    const StartCase& c = GetParam();
    const harness::XServer server(harness::WindowManager::None, c.server == Server::Cookie
                                                                    ? harness::Access::Cookie
                                                                    : harness::Access::Open);
    harness::Process korvan(command(c), options(c, &server, displayFor(c, &server)));

    const auto end = std::chrono::steady_clock::now() + 30s;
    std::optional<harness::ClientWindow> window;
    while (!window) {
        ASSERT_TRUE(korvan.running()) << "ended before it opened its window; said: " << said();
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "no window within 30 s";
        window = harness::ClientWindow::find(server.display(), korvan.pid());
        if (!window)
            std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(korvan.running());
}

INSTANTIATE_TEST_SUITE_P(
    Each, RunningStart,
    ::testing::Values(StartCase{"WaylandSessionWhoseXDisplayWorks", Server::Open, Display::Server, nullptr,
                                "wayland", false, nullptr, false},
                      StartCase{"WaylandBeforeXWhoseXDisplayWorks", Server::Open, Display::Server,
                                "wayland;xcb", nullptr, false, nullptr, false},
                      StartCase{"CookieShown", Server::Cookie, Display::Server, nullptr, nullptr, false,
                                nullptr, false}),
    [](const auto& c) { return std::string(c.param.name); });

} // namespace
} // namespace e2e
