#pragma once

#include "motion/motionstate.h"

namespace motion {

// A click switches the mouse mode. Entering mouse mode 1 saves the state of
// motion; returning to mouse mode 0 puts it back (but not the position l).
void clickRule(MotionState& s);

} // namespace motion
