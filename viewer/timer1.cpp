#include "viewer/timer1.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace viewer {

// QTimer takes an int of milliseconds: every 32-bit Interval fits it.
static_assert(std::numeric_limits<int>::max() >= std::numeric_limits<std::int32_t>::max());

Timer1::Timer1(QWidget* area)
    : QObject(area)
    , container(area)
{
    ticker.setTimerType(Qt::PreciseTimer);
    connect(&ticker, &QTimer::timeout, this, &Timer1::timer);
    ticker.start(Interval);
}

int Timer1::shortestPeriod() const
{
    const QScreen* screen = container->screen();
    double hertz = screen != nullptr ? screen->refreshRate() : 0.0;
    // Some X servers report no rate.
    if (!(hertz >= 1.0))
        hertz = 60.0;
    return static_cast<int>(std::ceil(1000.0 / hertz));
}

void Timer1::setInterval(std::int32_t milliseconds)
{
    Interval = milliseconds;
    // Setting a period restarts the countdown: mouse moves, which set the
    // same interval many times a second, would otherwise hold off every tick.
    const int next = std::max(static_cast<int>(milliseconds), shortestPeriod());
    if (next != ticker.interval())
        ticker.setInterval(next);
}

} // namespace viewer
