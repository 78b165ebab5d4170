#include "windowfixture.h"

#include <QScreen>
#include <QTest>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

struct IntervalCase {
    const char* name;
    std::int32_t set;
    bool atShortest; // ticks at the shortest period rather than at `set`
};

void PrintTo(const IntervalCase& c, std::ostream* os)
{
    *os << c.name;
}

const IntervalCase intervalCases[] = {
    {"Start", 500, false},
    {"OneMillisecond", 1, true},
    {"Zero", 0, true},
    {"Negative", -7, true},
    {"Lowest", std::numeric_limits<std::int32_t>::min(), true},
    {"Highest", std::numeric_limits<std::int32_t>::max(), false},
};

class TimerIntervals : public ActivatedWindow, public testing::WithParamInterface<IntervalCase> {};

} // namespace

TEST_P(TimerIntervals, KeepTheValueSetButTickNoFasterThanTheScreen)
{
    viewer::Timer1& timer = korvan->timer1();
    timer.setInterval(GetParam().set);
    EXPECT_EQ(timer.interval(), GetParam().set);
    EXPECT_EQ(timer.period(), GetParam().atShortest ? timer.shortestPeriod() : GetParam().set);
    EXPECT_TRUE(timer.isActive());
}

INSTANTIATE_TEST_SUITE_P(Set, TimerIntervals, testing::ValuesIn(intervalCases), NameOfCase());

TEST_F(ActivatedWindow, ShortestPeriodIsOneFrameOfTheScreen)
{
    const double hertz = korvan->screen()->refreshRate();
    ASSERT_GT(hertz, 0.0);
    const int shortest = korvan->timer1().shortestPeriod();
    // No faster than the screen, and no more than a millisecond slower.
    EXPECT_GE(shortest * hertz, 1000.0);
    EXPECT_LT((shortest - 1) * hertz, 1000.0);
}

TEST_F(ActivatedWindow, SettingTheSameIntervalAgainDoesNotHoldOffTheNextTick)
{
    viewer::Timer1& timer = korvan->timer1();
    timer.setInterval(500);
    QTest::qWait(100);
    // Mouse moves set the interval over and over; each must not restart
    // the countdown, or a moving mouse would stop the engine.
    timer.setInterval(500);
    EXPECT_LE(timer.remainingTime(), 450);
}
