// Explores every motion state reachable from the one the activation leaves,
// under every input the handlers allow, and checks in each what the step
// rule relies on.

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
        return std::tuple(s.n, s.l, s.m, s.mm, s.nm, s.n1, s.m1, s.mm1, s.spe, s.hl, s.v1, s.v2, XYold,
                          ended);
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

// A state of motion the step rule can meet: n a command code, the run flags
// each 0 or 1 and never both 1, and n stopped (0) only with both flags 0.
bool holdsTogether(std::int16_t n, std::int16_t m, std::int16_t mm)
{
    const bool command = n == -1 || n == 3 || n == -2 || n == 2 || n == 1 || n == 0;
    const bool flags = (m == 0 || m == 1) && (mm == 0 || mm == 1) && !(m == 1 && mm == 1);
    return command && flags && (n != 0 || (m == 0 && mm == 0));
}

void checkInvariants(const World& w, const std::string& how)
{
    const MotionState& s = w.s;
    SCOPED_TRACE(how);
    EXPECT_TRUE(holdsTogether(s.n, s.m, s.mm)) << "state of motion";
    // A click puts back only a state of motion that held together.
    EXPECT_TRUE(holdsTogether(s.n1, s.m1, s.mm1)) << "saved state of motion";
    EXPECT_TRUE(s.spe == 0 || s.spe == 1) << "overview flag";
    EXPECT_TRUE(s.nm == 0 || s.nm == 1) << "mouse mode";
    // The picture bank and the revolution stay as the activation set them.
    EXPECT_EQ(s.hl, 0);
    EXPECT_EQ(s.v1, 19);
    EXPECT_EQ(s.v2, 20);
    EXPECT_TRUE(s.l >= 0 && s.l <= 19) << "frame position";
    // The next tick shows a section view, or the overview while it is on:
    // never an index beyond the frame store.
    MotionState next = s;
    const int index = motion::stepRule(next);
    if (s.spe == 0)
        EXPECT_TRUE(index >= 1 && index <= 20) << "section view " << index;
    else
        EXPECT_EQ(index, 0);
}

TEST(Reachable, EveryStateKeepsTheInvariants)
{
    const auto in = inputs();
    const World start{motion::startState()};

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
