// Cost of one call of each rule: the tick's step rule and the input rules.

#include "motion/motion.h"

#include <benchmark/benchmark.h>

namespace {

// Calls the step rule on the state from startState; unlike tickWithCommand, the loop sets nothing
// in the state between calls.
void tickRunning(benchmark::State& state)
{
    auto s = motion::startState();
    for (auto _ : state)
        benchmark::DoNotOptimize(motion::stepRule(s));
}
BENCHMARK(tickRunning);

// A start command on every tick: the longest path through the step rule.
void tickWithCommand(benchmark::State& state)
{
    auto s = motion::startState();
    for (auto _ : state) {
        // Set anew before each call, so every call sees it whatever the call before did with the
        // state.
        s.n = 3;
        benchmark::DoNotOptimize(motion::stepRule(s));
    }
}
BENCHMARK(tickWithCommand);

void keyPress(benchmark::State& state)
{
    auto s = motion::startState();
    // Six keys in turn, one per call, so the figure is the mean cost over the six.
    const std::int16_t keys[] = {',', '-', '.', '/', ' ', 'x'};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(motion::keyRule(s, keys[i]));
        // After the sixth key the index wraps back to 0.
        i = (i + 1) % std::size(keys);
    }
}
BENCHMARK(keyPress);

void click(benchmark::State& state)
{
    auto s = motion::startState();
    for (auto _ : state) {
        motion::clickRule(s);
        // clickRule's result is not used, so the state itself is kept from being optimised away.
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(click);

void mouseMoveInterval(benchmark::State& state)
{
    auto s = motion::startState();
    float XYold = 0;
    float x = 0;
    for (auto _ : state) {
        // x climbs by 0.0148 per call and drops back to 0 once past 5: about 338 steps up, then a
        // reset.
        x = x > 5.0f ? 0.0f : x + 0.0148f;
        benchmark::DoNotOptimize(motion::mouseRule(s, XYold, x, 3.0f));
    }
}
BENCHMARK(mouseMoveInterval);

void mouseMoveStep(benchmark::State& state)
{
    auto s = motion::startState();
    // The only difference from mouseMoveInterval, set once before the loop.
    s.nm = 1;
    float XYold = 0;
    float x = 0;
    for (auto _ : state) {
        x = x > 5.0f ? 0.0f : x + 0.0148f;
        benchmark::DoNotOptimize(motion::mouseRule(s, XYold, x, 3.0f));
    }
}
BENCHMARK(mouseMoveStep);

} // namespace
