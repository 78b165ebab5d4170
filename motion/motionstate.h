#pragma once

#include <cstdint>

namespace motion {

// The whole-number fields through which the activation, the input handlers
// and the tick work together. Every field is a signed 16-bit number and 0
// until the activation gives n, hl, l, v1 and v2 their start values.
struct MotionState {
    std::int16_t n = 0;  // command pending for the next tick, or the run step
    std::int16_t l = 0;  // frame position 0..19: section view 1 + l
    std::int16_t m = 0;  // 1 while running backward
    std::int16_t mm = 0; // 1 while a forward run started by a command goes on
    std::int16_t nm = 0; // mouse mode: 0 sets the interval, 1 steps
    std::int16_t n1 = 0; // n, m, mm as they were on entering mouse mode 1
    std::int16_t m1 = 0;
    std::int16_t mm1 = 0;
    std::int16_t spe = 0; // 1 while the overview picture is shown
    std::int16_t hl = 0;  // picture bank
    std::int16_t v1 = 0;  // adding v1 modulo v2 steps l back by one
    std::int16_t v2 = 0;  // frame positions per revolution

    friend bool operator==(const MotionState&, const MotionState&) = default;
};

// Command codes held in n.
namespace code {
inline constexpr std::int16_t runBackward = -1;
inline constexpr std::int16_t runForward = 3;
inline constexpr std::int16_t stepBack = -2;
inline constexpr std::int16_t stepForward = 2;
inline constexpr std::int16_t running = 1;
inline constexpr std::int16_t stopped = 0;
} // namespace code

// The activation's writes, in its order: the start-up run from frame
// position 6. It writes no other field.
constexpr void setStartValues(MotionState& s)
{
    s.n = code::running;
    s.hl = 0;
    s.l = 6;
    s.v1 = 19;
    s.v2 = 20;
}

// The state as the activation leaves it, from the all-0 state it finds.
constexpr MotionState startState()
{
    MotionState s;
    setStartValues(s);
    return s;
}

} // namespace motion
