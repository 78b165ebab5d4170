#include "motion/motion.h"
#include "startedstate.h"

#include <gtest/gtest.h>

#include <ostream>

using motion::clickRule;
using motion::MotionState;

namespace {

struct Entry {
    const char* name;
    std::int16_t n, m, mm;
};

std::ostream& operator<<(std::ostream& os, const Entry& e)
{
    return os << e.name;
}

class ClickSaveRestore : public ::testing::TestWithParam<Entry> {};

// Whatever happens in mouse mode 1, the return click brings back the state of
// motion of the entry, but not the position.
TEST_P(ClickSaveRestore, ReturnPutsBackStateOfMotionOfEntry)
{
    const Entry e = GetParam();
    MotionState s = startedIn(e.n, e.m, e.mm, 10);

    clickRule(s);
    EXPECT_EQ(s.nm, 1);
    EXPECT_EQ(s.n, e.n); // entering changes nothing of the state of motion
    EXPECT_EQ(s.n1, e.n);
    EXPECT_EQ(s.m1, e.m);
    EXPECT_EQ(s.mm1, e.mm);

    // Ticks, a mouse step, a keyed run and the overview in mouse mode 1.
    float XYold = 1.0f;
    motion::stepRule(s);
    (void)motion::mouseRule(s, XYold, 0.5f, 0.1f);
    motion::stepRule(s);
    (void)motion::keyRule(s, '-');
    motion::stepRule(s);
    (void)motion::keyRule(s, ' ');
    const std::int16_t lBefore = s.l;

    clickRule(s);
    EXPECT_EQ(s.nm, 0);
    EXPECT_EQ(s.n, e.n);
    EXPECT_EQ(s.m, e.m);
    EXPECT_EQ(s.mm, e.mm);
    EXPECT_EQ(s.l, lBefore);
    EXPECT_EQ(s.spe, 1); // a change of the overview outlasts the return
    // The saved copies stay after the return.
    EXPECT_EQ(s.n1, e.n);
}

INSTANTIATE_TEST_SUITE_P(ClickRule, ClickSaveRestore,
                         ::testing::Values(Entry{"startup_run", 1, 0, 0}, Entry{"forward_run", 1, 0, 1},
                                           Entry{"backward_run", 1, 1, 0}, Entry{"stopped", 0, 0, 0},
                                           Entry{"pending_back", -1, 0, 1}, Entry{"pending_forward", 3, 1, 0},
                                           Entry{"pending_step_back", -2, 0, 0},
                                           Entry{"pending_step_forward", 2, 0, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ClickRule, PendingForwardKeyIsAppliedAgainAfterReturn)
{
    MotionState s = motion::startState();
    s.l = 0;
    (void)motion::keyRule(s, ',');
    clickRule(s);
    EXPECT_EQ(motion::stepRule(s), 3); // two steps forward in mouse mode 1
    EXPECT_EQ(motion::stepRule(s), 4);
    clickRule(s);
    EXPECT_EQ(motion::stepRule(s), 6); // code 3 once more: two steps
    EXPECT_EQ(motion::stepRule(s), 7);
}

TEST(ClickRule, MouseStepNotYetAppliedIsDroppedByReturn)
{
    MotionState s = motion::startState();
    s.l = 10;
    float XYold = 5.0f;
    clickRule(s);
    (void)motion::mouseRule(s, XYold, 1.0f, 1.0f); // lower sum: step back
    EXPECT_EQ(s.n, -2);
    clickRule(s);
    EXPECT_EQ(s.n, 1);
    EXPECT_EQ(motion::stepRule(s), 12); // the start-up run goes on
}

TEST(ClickRule, StartupRunComesBackAfterKeyedRunsInMouseMode)
{
    MotionState s = motion::startState();
    s.l = 10;
    clickRule(s);
    (void)motion::keyRule(s, ',');
    motion::stepRule(s);
    (void)motion::keyRule(s, '-');
    motion::stepRule(s);
    clickRule(s);
    EXPECT_EQ(s.m, 0);
    EXPECT_EQ(s.mm, 0);
    const std::int16_t l = s.l;
    (void)motion::keyRule(s, '/');
    motion::stepRule(s);
    EXPECT_EQ(s.l, l - 1); // a stop in the start-up run moves one step
}

} // namespace
