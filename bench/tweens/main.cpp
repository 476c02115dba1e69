// The engine's actions side by side with tweeny on the same work, in one process so
// that every ratio comes from one machine state. Each measurement alternates the two
// sides for a number of rounds and reports the median round; every round checks that
// both sides made the same steps and repeat passes and ended on the same values.
//
//   bench_tweens [--rounds N]     (default 7)
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "counting_new.h"
#include "engine_side.h"
#include "tweeny_side.h"
#include "workloads.h"

namespace tweenbench {
namespace {

using Clock = std::chrono::steady_clock;

double nsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::nano>(b - a).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// What a run did, for the comparison of the two sides.
struct Work {
    long steps = 0;
    unsigned long passes = 0;
    long running = 0;  // summed after each cycle's frames (W3) or at the end
    std::vector<Body> bodies;
};

// The library sums its progress in float and truncates it to whole time units, so it
// may lag one frame of a 1,200-frame move behind the engine's exact frames (0.33
// points); it rounds opacities where the engine truncates them.
struct Tolerance {
    float position, scale;
    int opacity;
};
constexpr Tolerance kTolerance{0.5f, 0.01f, 1};

bool failed = false;

void compare(const char* workload, const Work& e, const Work& t) {
    auto fail = [&](const std::string& what) {
        std::fprintf(stderr, "%s: the two sides differ: %s\n", workload, what.c_str());
        failed = true;
    };
    if (e.steps != t.steps) fail("steps " + std::to_string(e.steps) + " against " + std::to_string(t.steps));
    if (e.passes != t.passes) fail("repeat passes " + std::to_string(e.passes) + " against " + std::to_string(t.passes));
    if (e.running != t.running) fail("running " + std::to_string(e.running) + " against " + std::to_string(t.running));
    if (e.bodies.size() != t.bodies.size()) return fail("object counts");
    for (std::size_t i = 0; i < e.bodies.size(); ++i) {
        const Body& a = e.bodies[i];
        const Body& b = t.bodies[i];
        if (std::fabs(a.x - b.x) > kTolerance.position || std::fabs(a.y - b.y) > kTolerance.position ||
            std::fabs(a.scale - b.scale) > kTolerance.scale || std::abs(a.opacity - b.opacity) > kTolerance.opacity) {
            char buf[200];
            std::snprintf(buf, sizeof buf, "object %zu at (%g, %g) scale %g opacity %d against (%g, %g) scale %g opacity %d",
                          i, a.x, a.y, a.scale, a.opacity, b.x, b.y, b.scale, b.opacity);
            return fail(buf);
        }
    }
}

template <class Side>
std::vector<Body> bodiesOf(const Side& side, int objects) {
    std::vector<Body> out;
    for (int i = 0; i < objects; ++i) out.push_back(side.body(i));
    return out;
}

// W1 and W2: everything starts, takes its first step, then `frames` frames are timed.
struct Steady {
    double nsPerFrame = 0;
    long allocations = 0;
    Work work;
};

template <class Side, class RecipeOf>
Steady steady(Side& side, int objects, int actions, RecipeOf recipeOf, int frames) {
    const int stride = objects / actions;
    side.build(objects);
    for (int i = 0; i < actions; ++i) side.start(i * stride, recipeOf(i));
    side.frame();
    const long running = side.running();
    const long allocated = heapAllocations();
    const Clock::time_point t0 = Clock::now();
    for (int f = 0; f < frames; ++f) side.frame();
    const Clock::time_point t1 = Clock::now();
    Steady s;
    s.allocations = heapAllocations() - allocated;
    s.nsPerFrame = nsBetween(t0, t1) / frames;
    s.work.steps = running * (frames + 1);
    s.work.running = side.running();
    if (s.work.running != running) s.work.running = -1;  // something ended early
    s.work.passes = side.passes();
    s.work.bodies = bodiesOf(side, objects);
    side.clear();
    return s;
}

// W3: `cycles` timed cycles of start, 30 frames, stop, after two untimed ones.
struct Churn {
    double nsPerCycle = 0, nsStart = 0, nsFrames = 0, nsStop = 0;
    Work work;
};

template <class Side>
Churn churn(Side& side, int cycles) {
    constexpr int kWarm = 2;
    side.build(kChurnObjects);
    Churn c;
    for (int cycle = 0; cycle < kWarm + cycles; ++cycle) {
        const bool timed = cycle >= kWarm;
        const Clock::time_point t0 = Clock::now();
        for (int i = 0; i < kChurnObjects; ++i) side.start(i, kChurn[static_cast<std::size_t>(i % 3)]);
        const Clock::time_point t1 = Clock::now();
        for (int f = 0; f < kChurnFrames; ++f) {
            if (timed) c.work.steps += side.running();
            side.frame();
        }
        const Clock::time_point t2 = Clock::now();
        if (timed) {
            c.work.passes += side.passes();
            c.work.running += side.running();
        }
        const Clock::time_point t3 = Clock::now();
        for (int i = 0; i < kChurnObjects; ++i) side.stop(i);
        const Clock::time_point t4 = Clock::now();
        if (!timed) continue;
        c.nsStart += nsBetween(t0, t1);
        c.nsFrames += nsBetween(t1, t2);
        c.nsStop += nsBetween(t3, t4);
    }
    // Per cycle; the start and stop figures per tween.
    c.nsStart /= cycles;
    c.nsFrames /= cycles;
    c.nsStop /= cycles;
    c.nsPerCycle = c.nsStart + c.nsFrames + c.nsStop;
    c.nsStart /= kChurnObjects;
    c.nsStop /= kChurnObjects;
    c.work.bodies = bodiesOf(side, kChurnObjects);
    side.clear();
    return c;
}

// Heap allocations per started tween of each W3 kind: in the first cycle after a
// fresh build, and in the third, once what the earlier cycles freed can come back.
struct Allocations {
    std::array<double, 3> first{}, steady{};
};

template <class Side>
Allocations allocationsPerStart(Side& side) {
    Allocations out;
    for (std::size_t k = 0; k < kChurn.size(); ++k) {
        side.build(kChurnObjects);
        for (int cycle = 0; cycle < 3; ++cycle) {
            const long before = heapAllocations();
            for (int i = 0; i < kChurnObjects; ++i) side.start(i, kChurn[k]);
            const double perStart = static_cast<double>(heapAllocations() - before) / kChurnObjects;
            if (cycle == 0) out.first[k] = perStart;
            out.steady[k] = perStart;
            for (int f = 0; f < kChurnFrames; ++f) side.frame();
            for (int i = 0; i < kChurnObjects; ++i) side.stop(i);
        }
        side.clear();
    }
    return out;
}

struct Figures {
    std::vector<double> w1, w2, w3, w3Start, w3Frames, w3Stop;
    long steadyAllocations = 0;
};

template <class Side>
void round(Side& side, Figures& f, std::array<Work, 3>& work) {
    Steady w1 = steady(side, kMixedObjects, kMixedActions,
                       [](int i) { return kMixed[static_cast<std::size_t>(i) % kMixed.size()]; }, kMixedFrames);
    Steady w2 = steady(side, kSimpleObjects, kSimpleObjects, [](int) { return kSimple; }, kSimpleFrames);
    Churn w3 = churn(side, 20);
    f.w1.push_back(w1.nsPerFrame);
    f.w2.push_back(w2.nsPerFrame);
    f.w3.push_back(w3.nsPerCycle);
    f.w3Start.push_back(w3.nsStart);
    f.w3Frames.push_back(w3.nsFrames);
    f.w3Stop.push_back(w3.nsStop);
    f.steadyAllocations += w1.allocations + w2.allocations;
    work = {std::move(w1.work), std::move(w2.work), std::move(w3.work)};
}

void row(const char* what, double engine, double tweeny, const char* unit) {
    std::printf("%-44s %12.1f %s %12.1f %s %8.2f\n", what, engine, unit, tweeny, unit, tweeny / engine);
}

}  // namespace
}  // namespace tweenbench

int main(int argc, char** argv) {
    using namespace tweenbench;
    int rounds = 7;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--rounds N]\n", argv[0]);
            return 2;
        }
    }
    if (rounds < 1) {
        std::fprintf(stderr, "--rounds: give a whole number of at least 1\n");
        return 2;
    }

    EngineSide engineSide;
    TweenySide tweenySide;
    Figures e, t;
    for (int r = 0; r < rounds; ++r) {
        std::array<Work, 3> we, wt;
        // Alternated, so a drift of the machine's state weighs on both sides alike.
        if (r % 2 == 0) {
            round(engineSide, e, we);
            round(tweenySide, t, wt);
        } else {
            round(tweenySide, t, wt);
            round(engineSide, e, we);
        }
        compare("W1", we[0], wt[0]);
        compare("W2", we[1], wt[1]);
        compare("W3", we[2], wt[2]);
    }
    const Allocations allocE = allocationsPerStart(engineSide);
    const Allocations allocT = allocationsPerStart(tweenySide);

    std::printf("Median of %d rounds per side, in one process; the ratio tweeny/engine is above 1 where the engine is faster.\n\n", rounds);
    std::printf("%-44s %15s %15s %8s\n", "", "engine", "tweeny", "ratio");
    row("W1 frame, 1,000 actions over 2,000 nodes", median(e.w1), median(t.w1), "ns");
    row("W1 per action step", median(e.w1) / kMixedActions, median(t.w1) / kMixedActions, "ns");
    row("W2 frame, 32,000 x/y tweens", median(e.w2), median(t.w2), "ns");
    row("W2 per tween step", median(e.w2) / kSimpleObjects, median(t.w2) / kSimpleObjects, "ns");
    row("W3 cycle: start 1,000, 30 frames, stop each", median(e.w3), median(t.w3), "ns");
    row("W3   start, per tween", median(e.w3Start), median(t.w3Start), "ns");
    row("W3   30 frames", median(e.w3Frames), median(t.w3Frames), "ns");
    row("W3   stop, per node", median(e.w3Stop), median(t.w3Stop), "ns");
    std::printf("\nHeap allocations per started tween (W3 kinds), first cycle after a build / third cycle:\n");
    for (std::size_t k = 0; k < kChurn.size(); ++k)
        std::printf("  %-42s %7.2f / %-5.2f %7.2f / %-5.2f\n", kChurnNames[k], allocE.first[k], allocE.steady[k],
                    allocT.first[k], allocT.steady[k]);
    std::printf("Heap allocations in all timed W1 and W2 frames: %ld engine, %ld tweeny\n", e.steadyAllocations,
                t.steadyAllocations);
    std::printf("Same steps, repeat passes and end values on both sides: %s\n", failed ? "NO" : "yes");
    return failed ? 1 : 0;
}
