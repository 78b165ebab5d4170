#pragma once

#include "motion/motionstate.h"

#include <cstdint>

// The state the activation leaves, but in the given state of motion (n, m,
// mm) and at frame position l.
inline motion::MotionState startedIn(std::int16_t n, std::int16_t m, std::int16_t mm, std::int16_t l)
{
    motion::MotionState s = motion::startState();
    s.n = n;
    s.m = m;
    s.mm = mm;
    s.l = l;
    return s;
}
