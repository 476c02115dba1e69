// The window's pacing: slots of exactly 1/60 s from the first frame, late ticks
// counted, and no frame made up after a late one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/window/pacer.h"

namespace {

using window::FramePacer;
using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacer, OnTimeTicksStartOnTheSixtiethsOfASecondWithoutDrift) {
    const Clock::time_point t0{};
    FramePacer pacer(t0);
    Clock::time_point start = t0;
    for (int k = 1; k <= 60; ++k) start = pacer.nextTick(start + 3ms);  // each tick's work: 3 ms
    // 1/60 s is no whole number of nanoseconds; sixty of them are exactly a second.
    EXPECT_EQ(start, t0 + 1s);
    EXPECT_EQ(pacer.nextTick(start + 1ms) - t0, std::chrono::nanoseconds(1'016'666'666));
    EXPECT_EQ(pacer.lateTicks(), 0);
}

TEST(FramePacer, ALateTickStartsTheNextAtOnceAndNothingIsMadeUp) {
    const Clock::time_point t0{};
    FramePacer pacer(t0);
    EXPECT_EQ(pacer.nextTick(t0 + 16ms), t0 + 16'666'666ns) << "work inside the slot: sleep to its end";
    const Clock::time_point late = t0 + 16'666'666ns + 50ms;  // three slots' worth of work
    EXPECT_EQ(pacer.nextTick(late), late) << "the next tick starts at once";
    EXPECT_EQ(pacer.lateTicks(), 1) << "one late tick, however long it ran";
    EXPECT_EQ(pacer.worstOverrun(), 50ms - 16'666'667ns) << "past the end of its own slot";
    // The slots start afresh from the late tick's end: no rush of ticks to catch up.
    EXPECT_EQ(pacer.nextTick(late + 1ms), late + 16'666'666ns);
    EXPECT_EQ(pacer.nextTick(late + 16'666'666ns + 16'666'667ns), late + 16'666'666ns + 16'666'667ns)
        << "a tick that ends right on its slot's end is on time";
    EXPECT_EQ(pacer.lateTicks(), 1);
}

TEST(FramePacer, TheLateNoteBoundsTheWorstOverrunInWholeMillisecondsRoundedUp) {
    struct Case {
        std::vector<Clock::duration> overruns;
        const char* says;
    };
    const Case cases[] = {
        {{}, ""},
        {{200us}, "1 frame was late (by up to 1 ms)"},
        {{1ms}, "1 frame was late (by up to 1 ms)"},
        {{3ms, 12'000'001ns, 7ms}, "3 frames were late (by up to 13 ms)"},
    };
    for (const Case& c : cases) {
        Clock::time_point now{};
        FramePacer pacer(now);
        // Each tick's slot ends 1/60 s after the last late one: ran past it by the overrun.
        for (Clock::duration by : c.overruns) now = pacer.nextTick(now + 16'666'666ns + by);
        const std::string note = pacer.lateNote();
        EXPECT_EQ(note.substr(0, note.find(':')), c.says);
        if (*c.says) {
            EXPECT_EQ(note.substr(note.find(':')), ": the machine fell behind the clock of 60 frames a second");
        }
    }
}

}  // namespace
