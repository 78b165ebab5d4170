/*
 * Writes the activation's start values into the shared motion state.
 */
#include "motion/motionstate.h"

namespace motion {

void setStartValues(MotionState& s)
{
    s.n = code::running;
    s.hl = 0;
    s.l = 6;
    // Adding 19 modulo 20 steps back one: from position 6, (6 + 19) % 20 = 5.
    s.v1 = 19;
    s.v2 = 20;
}

} // namespace motion
