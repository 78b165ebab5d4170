/*
 * Toggles the mouse mode on each click, keeping n, mm and m aside while mode 1 lasts.
 */
#include "motion/clickrule.h"

namespace motion {

void clickRule(MotionState& s)
{
    if (s.nm == 0) {
        s.n1 = s.n;
        s.mm1 = s.mm;
        s.m1 = s.m;
    }
    s.nm = static_cast<std::int16_t>((s.nm + 1) % 2);
    // Tested after the toggle, so only the click that returns to mode 0 restores.
    if (s.nm == 0) {
        s.n = s.n1;
        s.mm = s.mm1;
        s.m = s.m1;
    }
}

} // namespace motion
