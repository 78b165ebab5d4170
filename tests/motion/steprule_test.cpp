#include "motion/motion.h"
#include "startedstate.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using motion::MotionState;
using motion::stepRule;

namespace {

// What one tick does to a state of motion, with the overview off.
struct TickCase {
    std::int16_t n, m, mm;
    int change; // of l, modulo 20
    std::int16_t nAfter, mAfter, mmAfter;
};

std::ostream& operator<<(std::ostream& os, const TickCase& c)
{
    return os << "n=" << c.n << " m=" << c.m << " mm=" << c.mm;
}

// "N3M0Mm1", "NMinus2M1Mm0": the state the tick starts from.
std::string nameOf(const ::testing::TestParamInfo<TickCase>& info)
{
    const TickCase& c = info.param;
    const std::string n = c.n < 0 ? "Minus" + std::to_string(-c.n) : std::to_string(c.n);
    return "N" + n + "M" + std::to_string(c.m) + "Mm" + std::to_string(c.mm);
}

class NetEffect : public ::testing::TestWithParam<TickCase> {};

TEST_P(NetEffect, MovesAndLeavesFlags)
{
    const TickCase c = GetParam();
    // Every start position, so wrap-around is covered by each row.
    for (std::int16_t l = 0; l < 20; ++l) {
        MotionState s = startedIn(c.n, c.m, c.mm, l);
        const int shown = stepRule(s);
        const int expected = ((l + c.change) % 20 + 20) % 20;
        EXPECT_EQ(s.l, expected) << "from l=" << l;
        EXPECT_EQ(shown, 1 + expected);
        EXPECT_EQ(s.n, c.nAfter);
        EXPECT_EQ(s.m, c.mAfter);
        EXPECT_EQ(s.mm, c.mmAfter);
    }
}

// One row a starting state, in the columns of TickCase.
// clang-format off
INSTANTIATE_TEST_SUITE_P(StepRule, NetEffect, ::testing::Values(
    TickCase{0, 0, 0, 0, 0, 0, 0},    // stopped
    TickCase{1, 0, 0, +1, 1, 0, 0},   // start-up run
    TickCase{1, 0, 1, +1, 1, 0, 1},   // forward run
    TickCase{1, 1, 0, -1, 1, 1, 0},   // backward run
    TickCase{-1, 0, 0, -2, 1, 1, 0},  // run backward, from any run
    TickCase{-1, 0, 1, -2, 1, 1, 0},
    TickCase{-1, 1, 0, -2, 1, 1, 0},
    TickCase{3, 0, 0, +2, 1, 0, 1},   // run forward, from any run
    TickCase{3, 0, 1, +2, 1, 0, 1},
    TickCase{3, 1, 0, +2, 1, 0, 1},
    TickCase{-2, 0, 0, -1, 0, 0, 0},  // step back when not in a keyed run
    TickCase{-2, 1, 0, 0, 0, 0, 0},   // a stop during a keyed run freezes
    TickCase{-2, 0, 1, 0, 0, 0, 0},
    TickCase{2, 0, 0, +1, 0, 0, 0},
    TickCase{2, 1, 0, 0, 0, 0, 0},
    TickCase{2, 0, 1, 0, 0, 0, 0}),
    nameOf);
// clang-format on

TEST(StepRule, OverviewShowsPictureZeroAndParksAtSix)
{
    for (int n : {0, 1, -1, 3, -2, 2}) {
        MotionState s = startedIn(static_cast<std::int16_t>(n), 0, 0, 13);
        s.spe = 1;
        EXPECT_EQ(stepRule(s), 0);
        EXPECT_EQ(s.l, 6);
    }
    // The run goes on underneath: leaving the overview moves on from 6.
    MotionState s = startedIn(1, 1, 0, 13);
    s.spe = 1;
    stepRule(s);
    stepRule(s);
    s.spe = 0;
    EXPECT_EQ(stepRule(s), 6); // backward run: 6 -> 5, picture 6
}

TEST(StepRule, FirstTicksAfterActivationRunForwardFromPictureEight)
{
    MotionState s = motion::startState();
    std::vector<int> shown;
    for (int i = 0; i < 15; ++i)
        shown.push_back(stepRule(s));
    const std::vector<int> expected{8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 1, 2};
    EXPECT_EQ(shown, expected);
}

TEST(StepRule, AllZeroStateShowsEntryOneAndChangesNothing)
{
    MotionState s;
    EXPECT_EQ(stepRule(s), 1);
    EXPECT_EQ(s, MotionState{});
}

TEST(StepRule, CommandBeforeActivationDoesNotDivideByZero)
{
    // Cannot happen with the platform's event order; it must not crash if it does.
    for (int n : {-1, 3, -2, 2, 1}) {
        MotionState s;
        s.n = static_cast<std::int16_t>(n);
        const int shown = stepRule(s);
        EXPECT_EQ(s.l, 0);
        EXPECT_EQ(shown, 1);
    }
}

} // namespace
