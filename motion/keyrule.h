#pragma once

#include "motion/motionstate.h"

#include <cstdint>

namespace motion {

enum class KeyOutcome { Continue, EndProgram };

// The code of Escape, the one key that ends the program.
inline constexpr std::int16_t escapeCode = 27;

// One typed character. code is the character's code in the single-byte
// character set (0 to 255); any other value matches no command.
[[nodiscard]] KeyOutcome keyRule(MotionState& s, std::int16_t code);

} // namespace motion
