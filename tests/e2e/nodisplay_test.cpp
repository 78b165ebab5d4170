// The built program where it cannot open its display: one line naming the
// display, status 1, and no abort by Qt's platform layer.

#include "harness/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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

struct NoDisplayCase {
    const char* name;
    bool displaySet;      // DISPLAY names a display with no server
    const char* platform; // QT_QPA_PLATFORM, or nullptr for unset
};

class NoDisplayTest : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, SaysSoInOneLineAndExitsWithStatusOne)
{
    const NoDisplayCase& c = GetParam();
    harness::Process::Options options;
    options.unset = {"DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"};
    const std::string display = displayWithNoServer();
    if (c.displaySet)
        options.env.emplace_back("DISPLAY", display);
    if (c.platform != nullptr)
        options.env.emplace_back("QT_QPA_PLATFORM", c.platform);
    options.errorPath = ::testing::TempDir() + "korvan-nodisplay-" + c.name + ".txt";

    const int status = harness::runCommand({KORVAN_PROGRAM}, options, 30s);

    std::ifstream in(options.errorPath);
    std::stringstream said;
    said << in.rdbuf();
    const std::string text = said.str();
    EXPECT_EQ(status, 1) << "said: " << text;
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "more than one line: " << text;
    EXPECT_NE(text.find(c.displaySet ? "\"" + display + "\"" : "DISPLAY is not set"), std::string::npos)
        << "said: " << text;
}

INSTANTIATE_TEST_SUITE_P(Each, NoDisplayTest,
                         ::testing::Values(NoDisplayCase{"DisplayUnset", false, nullptr},
                                           NoDisplayCase{"DisplayWithNoServer", true, nullptr},
                                           NoDisplayCase{"XcbAskedForDisplayUnset", false, "xcb"},
                                           NoDisplayCase{"XcbAskedForDisplayWithNoServer", true, "xcb"}),
                         [](const auto& c) { return std::string(c.param.name); });

} // namespace
} // namespace e2e
