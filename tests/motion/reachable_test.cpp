// Explores every motion state reachable from the one the activation leaves,
// under every input the handlers allow, and checks the invariants in each.

#include "motion/motion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using motion::MotionState;

namespace {

// XYold matters only through the comparison, so three mouse positions whose
// sums are low, middle and high cover up, level and down moves from anywhere.
struct World {
    MotionState s;
    float XYold = 0;
    bool ended = false;

    auto key() const
    {
        return std::tuple(s.n, s.l, s.m, s.mm, s.nm, s.n1, s.m1, s.mm1, s.spe, s.hl, s.v1, s.v2,
                          XYold, ended);
    }
    bool operator<(const World& o) const { return key() < o.key(); }
};

struct Input {
    std::string name;
    std::function<void(World&)> apply;
};

std::vector<Input> inputs()
{
    std::vector<Input> in;
    for (char c : std::string("-+,/*. x")) {
        in.push_back({std::string("key '") + c + "'", [c](World& w) {
                          if (motion::keyRule(w.s, c) == motion::KeyOutcome::EndProgram)
                              w.ended = true;
                      }});
    }
    in.push_back({"key 200", [](World& w) { (void)motion::keyRule(w.s, 200); }});
    in.push_back({"escape", [](World& w) {
                      if (motion::keyRule(w.s, 27) == motion::KeyOutcome::EndProgram)
                          w.ended = true;
                  }});
    in.push_back({"click", [](World& w) { motion::clickRule(w.s); }});
    in.push_back({"tick", [](World& w) { (void)motion::stepRule(w.s); }});
    for (float sum : {1.0f, 2.0f, 3.0f}) {
        in.push_back({"move to " + std::to_string(sum), [sum](World& w) {
                          const auto interval = motion::mouseRule(w.s, w.XYold, sum / 2, sum / 2);
                          if (interval && *interval != 1)
                              ADD_FAILURE() << "interval " << *interval << " over the picture";
                      }});
    }
    return in;
}

bool isCommand(std::int16_t n) { return n == -1 || n == 3 || n == -2 || n == 2 || n == 1 || n == 0; }

void checkInvariants(const World& w, const std::string& how)
{
    const MotionState& s = w.s;
    SCOPED_TRACE(how);
    // 1: the run flags.
    EXPECT_TRUE((s.m == 0 || s.m == 1) && (s.mm == 0 || s.mm == 1) && !(s.m == 1 && s.mm == 1));
    // 2: n is a command code, and 0 only while both flags are 0.
    EXPECT_TRUE(isCommand(s.n));
    EXPECT_TRUE(s.n != 0 || (s.m == 0 && s.mm == 0));
    // 3
    EXPECT_TRUE(s.spe == 0 || s.spe == 1);
    EXPECT_TRUE(s.nm == 0 || s.nm == 1);
    // 4: fixed after the activation.
    EXPECT_EQ(s.hl, 0);
    EXPECT_EQ(s.v1, 19);
    EXPECT_EQ(s.v2, 20);
    // 5
    EXPECT_TRUE(s.l >= 0 && s.l <= 19);
    // 6: the index the next tick shows.
    MotionState next = s;
    const int index = motion::stepRule(next);
    if (s.spe == 0)
        EXPECT_TRUE(index >= 1 && index <= 20);
    else
        EXPECT_EQ(index, 0);
    // 7: the copies hold a triple that held together.
    EXPECT_TRUE(isCommand(s.n1));
    EXPECT_TRUE((s.m1 == 0 || s.m1 == 1) && (s.mm1 == 0 || s.mm1 == 1) && !(s.m1 == 1 && s.mm1 == 1));
    EXPECT_TRUE(s.n1 != 0 || (s.m1 == 0 && s.mm1 == 0));
}

TEST(Reachable, EveryStateKeepsTheInvariants)
{
    const auto in = inputs();
    World start;
    motion::setStartValues(start.s);

    std::set<World> seen{start};
    std::deque<World> queue{start};
    while (!queue.empty()) {
        const World w = queue.front();
        queue.pop_front();
        for (const Input& i : in) {
            World next = w;
            i.apply(next);
            if (next.ended) {
                // Escape and nothing else ends the program, and writes nothing.
                EXPECT_EQ(i.name, "escape");
                EXPECT_EQ(next.s, w.s);
                continue;
            }
            if (seen.insert(next).second) {
                checkInvariants(next, i.name);
                if (::testing::Test::HasFailure())
                    return;
                queue.push_back(next);
            }
        }
    }
    RecordProperty("states", static_cast<int>(seen.size()));
    std::printf("reachable motion states visited: %zu\n", seen.size());
    // The frame position and both mouse modes are all reached.
    std::set<std::int16_t> positions;
    std::set<std::int16_t> modes;
    for (const World& w : seen) {
        positions.insert(w.s.l);
        modes.insert(w.s.nm);
    }
    EXPECT_EQ(positions.size(), 20u);
    EXPECT_EQ(modes.size(), 2u);
}

} // namespace
