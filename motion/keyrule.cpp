#include "motion/keyrule.h"

namespace motion {

KeyOutcome keyRule(MotionState& s, std::int16_t c)
{
    // Escape ends before anything is written.
    if (c == 27)
        return KeyOutcome::EndProgram;

    // The command characters are all ASCII, so comparing codes is the same
    // as comparing the one-character texts; codes outside 0..255 match none.
    if (c == '-') {
        s.n = code::runBackward;
        s.spe = 0;
    }
    if (c == '+' || c == ',') {
        s.n = code::runForward;
        s.spe = 0;
    }
    if (c == '/') {
        s.n = code::stepBack;
        s.spe = 0;
    }
    if (c == '*' || c == '.') {
        s.n = code::stepForward;
        s.spe = 0;
    }
    // Every key but the space bar ends the overview; the space bar toggles it
    // and leaves a pending command alone.
    if (c == ' ')
        s.spe = static_cast<std::int16_t>((s.spe + 1) % 2);
    else
        s.spe = 0;
    return KeyOutcome::Continue;
}

} // namespace motion
