#include "viewer/displaycheck.h"

#include "windowfixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What the environment says of a Wayland display, against a folder that
// stands for XDG_RUNTIME_DIR and holds one listening socket.
enum class Wayland {
    Unset,          // WAYLAND_DISPLAY unset: libwayland looks for "wayland-0"
    Answers,        // names the listening socket
    Silent,         // names a socket that is not there
    Empty,          // set, but empty
    AnswersAtPath,  // the listening socket's full path, XDG_RUNTIME_DIR unset
    NoRuntimeDir,   // names the listening socket, XDG_RUNTIME_DIR unset
    SocketPassedOn, // WAYLAND_SOCKET set, as a compositor hands one down
};

// Runs that X does not end are never refused, whatever DISPLAY holds;
// runs that end on X are, when DISPLAY is unset or empty, naming each
// display Qt would have tried. (Whether a set DISPLAY opens is the
// end-to-end test's to check.)
struct DisplayCase {
    const char* name;
    const char* platform;
    const char* sessionType;
    Wayland wayland;
    const char* display;
    const char* said; // the whole line, or nullptr where the run goes on
};

constexpr const char* noDisplay = "korvan: cannot open the X display: DISPLAY is not set";

const DisplayCase displayCases[] = {
    {"Offscreen", "offscreen", nullptr, Wayland::Unset, nullptr, nullptr},
    {"OffscreenWithDisplayOfNoServer", "offscreen", nullptr, Wayland::Unset, ":4242", nullptr},
    {"WaylandAsked", "wayland", nullptr, Wayland::Unset, nullptr, nullptr},
    {"WaylandBeforeXWithWaylandDisplay", "wayland;xcb", nullptr, Wayland::Answers, nullptr, nullptr},
    {"WaylandBeforeXWithNeither", "wayland;xcb", nullptr, Wayland::Silent, nullptr,
     "korvan: cannot open the Wayland display \"wayland-gone\"; cannot open the X display: DISPLAY is not "
     "set"},
    {"WaylandSessionWithWaylandDisplay", nullptr, "wayland", Wayland::Answers, nullptr, nullptr},
    {"WaylandSessionWithNeither", nullptr, "wayland", Wayland::Unset, nullptr,
     "korvan: cannot open the Wayland display \"wayland-0\"; cannot open the X display: DISPLAY is not set"},
    {"WaylandDisplayNamedOutsideAWaylandSession", nullptr, "x11", Wayland::Silent, nullptr,
     "korvan: cannot open the Wayland display \"wayland-gone\"; cannot open the X display: DISPLAY is not "
     "set"},
    {"WaylandDisplayEmpty", nullptr, nullptr, Wayland::Empty, nullptr,
     "korvan: cannot open the Wayland display \"\"; cannot open the X display: DISPLAY is not set"},
    {"WaylandDisplayAtAFullPath", nullptr, "wayland", Wayland::AnswersAtPath, nullptr, nullptr},
    {"WaylandDisplayWithoutRuntimeDir", nullptr, "wayland", Wayland::NoRuntimeDir, nullptr,
     "korvan: cannot open the Wayland display \"wayland-test\": XDG_RUNTIME_DIR is not set; cannot open the "
     "X "
     "display: DISPLAY is not set"},
    {"WaylandSocketPassedOn", nullptr, "wayland", Wayland::SocketPassedOn, nullptr, nullptr},
    {"WaylandSessionButXAsked", "xcb", "wayland", Wayland::Answers, nullptr, noDisplay},
    {"DefaultDisplayUnset", nullptr, nullptr, Wayland::Unset, nullptr, noDisplay},
    {"DefaultDisplayEmpty", "", "x11", Wayland::Unset, "", noDisplay},
    {"XWithOptions", "xcb:nomitshm", nullptr, Wayland::Unset, nullptr, noDisplay},
    {"XInCapitals", "XCB", nullptr, Wayland::Unset, nullptr, noDisplay},
    {"EmptyEntryBeforeX", ";xcb", nullptr, Wayland::Unset, nullptr, noDisplay},
    {"OffscreenAfterX", "xcb;offscreen", nullptr, Wayland::Unset, nullptr, nullptr},
};

void PrintTo(const DisplayCase& c, std::ostream* out)
{
    *out << c.name;
}

class DisplayCheck : public testing::TestWithParam<DisplayCase> {
protected:
    void SetUp() override
    {
        std::string pattern = testing::TempDir() + "korvan-wayland-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no folder for the Wayland socket");
        runtimeDir = pattern;
        socketPath = runtimeDir + "/wayland-test";
        listening = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(socketPath.size(), sizeof address.sun_path);
        std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
        ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(listen(listening, 4), 0);
    }

    void TearDown() override
    {
        if (listening >= 0)
            close(listening);
        unlink(socketPath.c_str());
        rmdir(runtimeDir.c_str());
    }

    viewer::DisplayCheck::Environment environment(const DisplayCase& c) const
    {
        viewer::DisplayCheck::Environment e{.platform = c.platform,
                                            .sessionType = c.sessionType,
                                            .runtimeDir = runtimeDir.c_str(),
                                            .display = c.display};
        switch (c.wayland) {
        case Wayland::Unset: break;
        case Wayland::Answers: e.waylandDisplay = "wayland-test"; break;
        case Wayland::Silent: e.waylandDisplay = "wayland-gone"; break;
        case Wayland::Empty: e.waylandDisplay = ""; break;
        case Wayland::AnswersAtPath:
            e.waylandDisplay = socketPath.c_str();
            e.runtimeDir = nullptr;
            break;
        case Wayland::NoRuntimeDir:
            e.waylandDisplay = "wayland-test";
            e.runtimeDir = nullptr;
            break;
        case Wayland::SocketPassedOn: e.waylandSocket = "3"; break;
        }
        return e;
    }

    std::string runtimeDir;
    std::string socketPath;
    int listening = -1;
};

TEST_P(DisplayCheck, RefusesOnlyARunThatEndsOnXWithNoDisplay)
{
    const DisplayCase& c = GetParam();
    const viewer::DisplayCheck check(environment(c));
    const auto& fault = check.fault();
    if (c.said == nullptr)
        EXPECT_FALSE(fault.has_value()) << *fault;
    else
        EXPECT_EQ(fault.value_or("(no fault)"), c.said);
}

INSTANTIATE_TEST_SUITE_P(Each, DisplayCheck, testing::ValuesIn(displayCases), NameOfCase());

} // namespace
