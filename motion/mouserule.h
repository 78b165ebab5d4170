#pragma once

#include "motion/motionstate.h"

#include <cstdint>
#include <optional>

namespace motion {

// One mouse move over the picture area, X and Y in the area's own units.
// In mouse mode 0 it returns the timer interval in milliseconds to set; in
// mouse mode 1 it writes a step command into n and returns nothing. Either
// way XYold ends up holding X + Y.
[[nodiscard]] std::optional<std::int32_t> mouseRule(MotionState& s, float& XYold, float X, float Y);

// X * Y / 500 + 1, rounded to the nearest whole number (a half to the even
// one) and kept within 32 bits.
[[nodiscard]] std::int32_t intervalFor(float X, float Y);

} // namespace motion
