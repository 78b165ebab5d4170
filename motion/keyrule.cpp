#include "motion/keyrule.h"

namespace motion {

KeyOutcome keyRule(MotionState& s, std::int16_t c)
{
    // Escape ends before anything is written.
    if (c == escapeCode)
        return KeyOutcome::EndProgram;

    // The command characters are all ASCII, so comparing codes is the same
    // as comparing the one-character texts; codes outside 0..255 match none.
    switch (c) {
    case '-': s.n = code::runBackward; break;
    case '+':
    case ',': s.n = code::runForward; break;
    case '/': s.n = code::stepBack; break;
    case '*':
    case '.': s.n = code::stepForward; break;
    default: break;
    }
    // Every key but the space bar ends the overview; the space bar toggles it
    // and leaves a pending command alone.
    s.spe = c == ' ' ? static_cast<std::int16_t>((s.spe + 1) % 2) : std::int16_t{0};
    return KeyOutcome::Continue;
}

} // namespace motion
