/*
 * Tests keyRule, which takes one 16-bit key code into a MotionState and says whether the program
 * goes on. A table drives each code through fresh start states and checks what it writes into n
 * and that it clears spe; single tests cover escape, the space toggle and two keys before one
 * tick. Stories then alternate keys with stepRule ticks from a state built by startedIn and
 * compare the picture numbers each tick returns, so keyRule only records a command and stepRule
 * carries it out.
 */
#include "motion/motion.h"
#include "startedstate.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using motion::KeyOutcome;
using motion::keyRule;
using motion::MotionState;

namespace {

// Commands write values from -2 to 3, so 99 can only survive if the key left n alone.
constexpr std::int16_t unchanged = 99; // a marker n no key writes

struct KeyCase {
    std::int16_t code;
    std::int16_t nAfter; // `unchanged` when the key leaves n alone
};

std::ostream& operator<<(std::ostream& os, const KeyCase& c)
{
    return os << "code " << c.code;
}

// "Code44", "CodeMinus229".
std::string nameOf(const ::testing::TestParamInfo<KeyCase>& info)
{
    // Test names may hold only letters, digits and underscores, so a minus sign is spelled out:
    // -229 becomes "CodeMinus229", 44 becomes "Code44".
    const int code = info.param.code;
    return code < 0 ? "CodeMinus" + std::to_string(-code) : "Code" + std::to_string(code);
}

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, WritesCommandAndEndsOverview)
{
    const KeyCase c = GetParam();
    // Running from spe 0 and from spe 1 shows spe is cleared rather than merely left at 0.
    for (std::int16_t speBefore : {std::int16_t{0}, std::int16_t{1}}) {
        MotionState s = motion::startState();
        s.n = unchanged;
        s.spe = speBefore;
        // The copy is taken after n and spe are set, then given the new n and spe, so the
        // comparison fails on any other field that changed.
        MotionState before = s;
        EXPECT_EQ(keyRule(s, c.code), KeyOutcome::Continue);
        EXPECT_EQ(s.n, c.nAfter);
        EXPECT_EQ(s.spe, 0);
        // Nothing else moves.
        before.n = s.n;
        before.spe = s.spe;
        EXPECT_EQ(s, before);
    }
}

// Codes such as 256 + ',' and -256 + '.' share a low byte with a command, so these cases fail if
// keyRule looks at only eight bits.
INSTANTIATE_TEST_SUITE_P(
    KeyRule, KeyTable,
    ::testing::Values(KeyCase{'-', -1}, KeyCase{'+', 3}, KeyCase{',', 3}, KeyCase{'/', -2}, KeyCase{'*', 2},
                      KeyCase{'.', 2},
                      // Anything else only ends the overview: letters, digits, neighbours of
                      // the command characters, control codes, codes beyond ASCII and codes
                      // with the top bit set.
                      KeyCase{'a', unchanged}, KeyCase{'A', unchanged}, KeyCase{'7', unchanged},
                      KeyCase{')', unchanged}, KeyCase{'0', unchanged}, KeyCase{13, unchanged},
                      KeyCase{0, unchanged}, KeyCase{26, unchanged}, KeyCase{28, unchanged},
                      KeyCase{127, unchanged}, KeyCase{128, unchanged}, KeyCase{172, unchanged},
                      KeyCase{255, unchanged}, KeyCase{256 + ',', unchanged}, KeyCase{-1, unchanged},
                      KeyCase{-256 + '.', unchanged}, KeyCase{-32768, unchanged}, KeyCase{32767, unchanged},
                      KeyCase{-229, unchanged}),
    nameOf);

TEST(KeyRule, EscapeEndsWithoutWriting)
{
    MotionState s = motion::startState();
    s.n = 3;
    s.spe = 1;
    const MotionState before = s;
    EXPECT_EQ(keyRule(s, 27), KeyOutcome::EndProgram);
    EXPECT_EQ(s, before);
    // Only code 27 ends; no other code does, whatever its low byte.
    for (int c = -32768; c <= 32767; ++c) {
        MotionState t;
        if (c != 27) {
            ASSERT_EQ(keyRule(t, static_cast<std::int16_t>(c)), KeyOutcome::Continue) << c;
        }
    }
}

TEST(KeyRule, SpaceTogglesOverviewAndKeepsPendingCommand)
{
    MotionState s = motion::startState();
    EXPECT_EQ(keyRule(s, ','), KeyOutcome::Continue);
    EXPECT_EQ(keyRule(s, ' '), KeyOutcome::Continue);
    EXPECT_EQ(s.n, 3);
    EXPECT_EQ(s.spe, 1);
    EXPECT_EQ(keyRule(s, ' '), KeyOutcome::Continue);
    EXPECT_EQ(s.spe, 0);
    EXPECT_EQ(s.n, 3);
}

TEST(KeyRule, LastCommandBeforeTickWins)
{
    MotionState s = motion::startState();
    s.l = 10;
    EXPECT_EQ(keyRule(s, '-'), KeyOutcome::Continue);
    EXPECT_EQ(keyRule(s, '.'), KeyOutcome::Continue);
    // n holds one pending command, so '.' replaces '-': from l 10 the tick gives 12 and n goes
    // back to 0.
    EXPECT_EQ(motion::stepRule(s), 1 + 11); // 2 alone, in the start-up run
    EXPECT_EQ(s.n, 0);
}

// Key presses followed by ticks, from a given state, and the pictures shown.
struct Story {
    const char* name;
    std::int16_t n, m, mm, l;
    const char* keys; // one tick follows each key; '_' is a tick with no key
    std::vector<int> shown;
};

std::ostream& operator<<(std::ostream& os, const Story& s)
{
    return os << s.name;
}

class KeyStory : public ::testing::TestWithParam<Story> {};

TEST_P(KeyStory, ShowsPictures)
{
    const Story st = GetParam();
    // Each story starts from the state startedIn builds from its n, m, mm and l.
    MotionState s = startedIn(st.n, st.m, st.mm, st.l);
    std::vector<int> shown;
    // The loop stops at the string's end, so each character yields exactly one tick and one entry
    // in shown.
    for (const char* k = st.keys; *k; ++k) {
        if (*k != '_') {
            ASSERT_EQ(keyRule(s, *k), KeyOutcome::Continue);
        }
        shown.push_back(motion::stepRule(s));
    }
    EXPECT_EQ(shown, st.shown);
}

// Pictures in these stories run from 1 to 20 and wrap both ways (18 forward gives 20 then 1); a
// tick after a space shows 0 while the overview is on.
INSTANTIATE_TEST_SUITE_P(
    KeyRule, KeyStory,
    ::testing::Values(
        Story{"forward_key_moves_two_then_one", 1, 0, 0, 10, ",__", {13, 14, 15}},
        Story{"backward_key_moves_two_then_one", 1, 0, 0, 10, "-__", {9, 8, 7}},
        Story{"stop_in_keyed_forward_run_freezes_then_steps_back", 1, 0, 1, 10, "//_", {11, 10, 10}},
        Story{"stop_in_keyed_backward_run_freezes_then_steps_forward", 1, 1, 0, 10, "..", {11, 12}},
        Story{"stop_in_startup_run_moves_one", 1, 0, 0, 10, "/", {10}},
        Story{"step_forward_in_startup_run_moves_one", 1, 0, 0, 10, ".", {12}},
        Story{"forward_wraps_past_twenty", 1, 0, 1, 18, "__", {20, 1}},
        Story{"backward_wraps_below_one", 1, 1, 0, 1, "__", {1, 20}},
        Story{"forward_key_at_19", 0, 0, 0, 19, ",", {2}}, Story{"backward_key_at_0", 0, 0, 0, 0, "-", {19}},
        Story{"step_back_when_stopped_at_0", 0, 0, 0, 0, "/", {20}},
        Story{"step_forward_when_stopped_at_19", 0, 0, 0, 19, ".", {1}},
        Story{"overview_then_forward_key", 0, 0, 0, 15, " ,", {0, 9}},
        Story{"overview_then_backward_key", 0, 0, 0, 15, " -", {0, 5}},
        Story{"overview_then_step_back_when_stopped", 0, 0, 0, 15, " /", {0, 6}},
        Story{"overview_then_step_forward_when_stopped", 0, 0, 0, 15, " .", {0, 8}},
        Story{"overview_in_forward_run_then_letter", 1, 0, 1, 15, " _x", {0, 0, 8}},
        Story{"overview_when_stopped_then_space", 0, 0, 0, 15, "  ", {0, 7}},
        Story{"stopped_sets_same_picture_again", 0, 0, 0, 4, "___", {5, 5, 5}}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
