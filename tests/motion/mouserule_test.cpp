/*
 * Tests mouseRule in both mouse modes. In the start state, each report returns an interval and
 * stores X + Y in XYold. After clickRule, a report returns nothing and instead sets the pending
 * command n from whether the new sum is below XYold. The last tests chain clicks, reports and
 * stepRule to see which report a tick acts on.
 */
#include "motion/motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

using motion::intervalFor;
using motion::MotionState;
using motion::mouseRule;

namespace {

struct IntervalCase {
    const char* name;
    float X, Y;
    std::int32_t interval;
};

std::ostream& operator<<(std::ostream& os, const IntervalCase& c)
{
    return os << c.name << " (X=" << c.X << " Y=" << c.Y << ")";
}

class Interval : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(Interval, RoundsHalfToEven)
{
    const IntervalCase c = GetParam();
    MotionState s = motion::startState();
    s.n = 3;
    // XYold starts at 0, but mode 0 overwrites it, so the check below sees X + Y whatever it held
    // before.
    float XYold = 0;
    const auto got = mouseRule(s, XYold, c.X, c.Y);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, c.interval);
    EXPECT_EQ(s.n, 3); // mouse mode 0 never touches a pending command
    EXPECT_EQ(XYold, c.X + c.Y);
}

constexpr auto i32max = std::numeric_limits<std::int32_t>::max();
constexpr auto i32min = std::numeric_limits<std::int32_t>::min();
constexpr float fmax = std::numeric_limits<float>::max();

const IntervalCase intervalCases[] = {
    // Over the picture area it is always 1.
    {"Origin", 0.0f, 0.0f, 1},
    {"FirstPixel", 0.0148f, 0.0195f, 1},
    {"Inside", 5.861f, 13.637f, 1},
    {"FarCornerOfTheInside", 14.955f, 14.925f, 1},
    {"LeftBorder", -0.03f, 14.9f, 1},
    {"TopLeftBorder", -0.03f, -0.03f, 1},
    // The half marks, reached only off the picture area.
    {"OnePointFive", 250.0f, 1.0f, 2},
    {"TwoPointFive", 750.0f, 1.0f, 2},
    {"ThreePointFive", 1250.0f, 1.0f, 4},
    {"FourPointFive", 1750.0f, 1.0f, 4},
    {"FivePointFive", 2250.0f, 1.0f, 6},
    {"ZeroPointFive", -250.0f, 1.0f, 0},
    {"MinusZeroPointFive", -750.0f, 1.0f, 0},
    {"Zero", -500.0f, 1.0f, 0},
    {"JustBelowMinusZeroPointFive", -751.0f, 1.0f, -1},
    {"MinusOnePointFive", -1250.0f, 1.0f, -2},
    {"JustAboveTwoPointFive", 751.0f, 1.0f, 3},
    // Just below a half mark: float arithmetic would give 2.
    {"JustBelowOnePointFive", -28.339993f, -8.821455f, 1},
    // Far off, beyond 32 bits: the nearest end, no overflow.
    {"LargestFloats", fmax, fmax, i32max},
    {"LargestFloatsOfOppositeSigns", fmax, -fmax, i32min},
    {"AboveThe32BitRange", 1.0e7f, 1.0e7f, i32max},
    {"BelowThe32BitRange", -1.0e7f, 1.0e7f, i32min},
};

INSTANTIATE_TEST_SUITE_P(MouseRule, Interval, ::testing::ValuesIn(intervalCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(MouseRule, IntervalsAtTheEdgeOf32Bits)
{
    const float two32 = 4294967296.0f;
    EXPECT_EQ(intervalFor(two32, 249.5f), 2143188682);
    // 1073741825 is 2^30 + 1. Doubling the first argument with the same second one would need 2^31
    // + 1, so the next case expects the clamped maximum.
    EXPECT_EQ(intervalFor(two32 / 2, 250.0f), 1073741825);
    EXPECT_EQ(intervalFor(two32, 250.0f), i32max); // 2^31 + 1 does not fit
    EXPECT_EQ(intervalFor(-two32, 250.0f), -2147483647);
    EXPECT_EQ(intervalFor(-two32, 250.5f), i32min);
}

struct Move {
    const char* name;
    float X0, Y0, X1, Y1;
    std::int16_t n;
};

std::ostream& operator<<(std::ostream& os, const Move& m)
{
    return os << m.name;
}

class Direction : public ::testing::TestWithParam<Move> {};

// These are small offsets added to one coordinate to make a move. py is about 0.0195 and px about
// 0.0148, so right-and-up lowers the sum and left-and-down raises it.
constexpr float px = 14.955003f / 1013;
constexpr float py = 14.925004f / 765;

TEST_P(Direction, StepsWithChangeOfSum)
{
    const Move mv = GetParam();
    MotionState s = motion::startState();
    float XYold = 0;
    (void)mouseRule(s, XYold, mv.X0, mv.Y0); // in mouse mode 0
    // The report before the click ran in mode 0 and left its sum in XYold. After the click, the
    // next report compares against that sum instead of returning an interval.
    motion::clickRule(s);
    const std::int16_t l = s.l;
    EXPECT_FALSE(mouseRule(s, XYold, mv.X1, mv.Y1).has_value());
    EXPECT_EQ(s.n, mv.n);
    EXPECT_EQ(s.l, l);
    EXPECT_EQ(XYold, mv.X1 + mv.Y1);
}

// A sum equal to XYold is not lower, so same_place and equal_float_sums expect 2. In the last case
// the first report stores 6, and 0 after the click is lower, giving -2.
INSTANTIATE_TEST_SUITE_P(MouseRule, Direction,
                         ::testing::Values(Move{"right", 2.0f, 3.0f, 2.0f + px, 3.0f, 2},
                                           Move{"down", 2.0f, 3.0f, 2.0f, 3.0f + py, 2},
                                           Move{"left", 2.0f, 3.0f, 2.0f - px, 3.0f, -2},
                                           Move{"up", 2.0f, 3.0f, 2.0f, 3.0f - py, -2},
                                           Move{"right_and_up", 2.0f, 3.0f, 2.0f + px, 3.0f - py, -2},
                                           Move{"left_and_down", 2.0f, 3.0f, 2.0f - px, 3.0f + py, 2},
                                           Move{"same_place", 2.0f, 3.0f, 2.0f, 3.0f, 2},
                                           // 1 + 2^-24 and 1 round to the same float sum: no movement.
                                           Move{"equal_float_sums", 1.0f, 0.0f, 1.0f, 5.9604645e-8f, 2},
                                           Move{"first_move_to_top_left_after_click", 3.0f, 3.0f, 0.0f, 0.0f,
                                                -2}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(MouseRule, FirstReportEverComparesWithZero)
{
    MotionState s = motion::startState();
    motion::clickRule(s);
    float XYold = 0;
    (void)mouseRule(s, XYold, 0.0f, 0.0f);
    // No sum was stored before, so (0, 0) is compared with XYold's initial 0, and equal counts as
    // not lower.
    EXPECT_EQ(s.n, 2);
}

TEST(MouseRule, LastReportBeforeTickDecides)
{
    MotionState s = motion::startState();
    s.l = 10;
    motion::clickRule(s);
    float XYold = 0;
    (void)mouseRule(s, XYold, 1.0f, 1.0f);
    (void)mouseRule(s, XYold, 1.1f, 1.0f);
    (void)mouseRule(s, XYold, 1.05f, 1.0f);
    EXPECT_EQ(s.n, -2);
    // Sums 2, 2.1 and 2.05 each overwrite n, so the last one, lower than 2.1, leaves -2. Per the
    // step rule table, -2 with both run flags 0 moves l from 10 to 9, which shows picture 9 + 1 =
    // 10.
    EXPECT_EQ(motion::stepRule(s), 10); // the start-up run stops one back
}

TEST(MouseRule, StepWhileOverviewShowsStopsRunButKeepsOverview)
{
    MotionState s = motion::startState();
    s.l = 10;
    (void)motion::keyRule(s, ' ');
    motion::clickRule(s);
    float XYold = 0;
    (void)mouseRule(s, XYold, 1.0f, 1.0f);
    EXPECT_EQ(motion::stepRule(s), 0);
    EXPECT_EQ(s.l, 6);
    EXPECT_EQ(s.n, 0); // the run has stopped underneath
}

} // namespace
