#pragma once

#include "motion/motionstate.h"

namespace motion {

// One tick: applies the pending command and the run flags to the frame
// position and returns the frame-store index to show, 0 to 20.
int stepRule(MotionState& s);

} // namespace motion
