#include "motion/mouserule.h"

#include <cmath>
#include <limits>

namespace motion {

std::int32_t intervalFor(float X, float Y)
{
    // In double the product of two floats is exact, so the rounding below
    // sees the true value; floats would round near the half marks.
    const double value = static_cast<double>(X) * static_cast<double>(Y) / 500.0 + 1.0;
    // nearbyint rounds a half to the even neighbour in the default mode.
    const double rounded = std::nearbyint(value);
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    // Far off the picture area the value leaves 32 bits: keep the nearest end.
    if (!(rounded < static_cast<double>(hi)))
        return hi;
    if (rounded <= static_cast<double>(lo))
        return lo;
    return static_cast<std::int32_t>(rounded);
}

std::optional<std::int32_t> mouseRule(MotionState& s, float& XYold, float X, float Y)
{
    // A float sum, rounded once, so that two positions whose sums round alike
    // count as no movement.
    const float sum = X + Y;
    std::optional<std::int32_t> interval;
    if (s.nm == 0)
        interval = intervalFor(X, Y);
    else
        s.n = sum < XYold ? code::stepBack : code::stepForward;
    XYold = sum;
    return interval;
}

} // namespace motion
