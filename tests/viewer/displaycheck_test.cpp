#include "viewer/displaycheck.h"

#include "windowfixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Runs on another platform than X are never refused, whatever DISPLAY
// holds; runs on X are, when DISPLAY is unset or empty. (Whether a set
// DISPLAY opens is the end-to-end test's to check.)
struct DisplayCase {
    const char* name;
    const char* platform;
    const char* sessionType;
    const char* display;
    bool refused;
};

const DisplayCase displayCases[] = {
    {"Offscreen", "offscreen", nullptr, nullptr, false},
    {"OffscreenWithDisplayOfNoServer", "offscreen", nullptr, ":4242", false},
    {"WaylandAsked", "wayland", nullptr, nullptr, false},
    {"WaylandBeforeX", "wayland;xcb", nullptr, nullptr, false},
    {"WaylandSession", nullptr, "wayland", nullptr, false},
    {"WaylandSessionButXAsked", "xcb", "wayland", nullptr, true},
    {"DefaultDisplayUnset", nullptr, nullptr, nullptr, true},
    {"DefaultDisplayEmpty", "", "x11", "", true},
    {"XWithOptions", "xcb:nomitshm", nullptr, nullptr, true},
};

void PrintTo(const DisplayCase& c, std::ostream* out)
{
    *out << c.name;
}

class DisplayCheck : public testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayCheck, RefusesOnlyARunOnXWithNoDisplay)
{
    const DisplayCase& c = GetParam();
    const viewer::DisplayCheck check(c.platform, c.sessionType, c.display);
    const auto& fault = check.fault();
    EXPECT_EQ(fault.has_value(), c.refused) << (fault ? *fault : std::string());
    if (fault) {
        EXPECT_NE(fault->find("DISPLAY is not set"), std::string::npos) << *fault;
        EXPECT_EQ(fault->find('\n'), std::string::npos) << "one line, ended by the caller";
    }
}

INSTANTIATE_TEST_SUITE_P(Each, DisplayCheck, testing::ValuesIn(displayCases), NameOfCase());

} // namespace
