#include "motion/steprule.h"

namespace motion {

namespace {

// Built-in % truncates toward zero, so the remainder keeps the dividend's
// sign, as the frame arithmetic wants. Before the activation v2 is still 0;
// no command can be pending then, but should one be, l stays where it is
// rather than dividing by zero.
std::int16_t wrap(int dividend, std::int16_t v2, std::int16_t l)
{
    if (v2 == 0)
        return l;
    return static_cast<std::int16_t>(dividend % v2);
}

} // namespace

int stepRule(MotionState& s)
{
    // The four commands below each leave n running (1) or stopped (0), codes
    // none of them tests, so at most one applies in a tick; each test sees
    // the fields as the ones before it left them.
    if (s.n == code::runBackward) {
        s.l = wrap(s.l + s.v1, s.v2, s.l);
        s.mm = 0;
        s.m = 1;
        s.n = code::running;
    }
    if (s.n == code::runForward) {
        s.l = wrap(s.l + 1, s.v2, s.l);
        s.m = 0;
        s.mm = 1;
        s.n = code::running;
    }
    // During a run started by a command m + mm is 1, which cancels the step:
    // a stop then freezes the picture shown.
    if (s.n == code::stepBack) {
        s.l = wrap(s.l + s.v1 + s.m + s.mm, s.v2, s.l);
        s.mm = 0;
        s.m = 0;
        s.n = code::stopped;
    }
    if (s.n == code::stepForward) {
        s.l = wrap(s.l + 1 - s.m - s.mm, s.v2, s.l);
        s.mm = 0;
        s.m = 0;
        s.n = code::stopped;
    }
    // The run step; right after a start command it makes the second step of
    // that tick.
    if (s.n != 0 && s.m == 0)
        s.l = wrap(s.l + s.n, s.v2, s.l);
    if (s.m == 1)
        s.l = wrap(s.l + s.v1, s.v2, s.l);

    if (s.spe == 0)
        return 1 + s.l + s.v2 * s.hl;
    // The overview keeps the state of motion but not the position.
    s.l = 6;
    return 0;
}

} // namespace motion
