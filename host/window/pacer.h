#pragma once
// Keeps the window's frames to the wall clock at 60 a second. Each tick has a
// slot of 1/60 s; after its work the loop sleeps to the slot's end. A tick whose
// work runs past its slot's end is late: the next one starts at once and the
// slots start afresh from there, so frames are never made up or run twice.
#include <chrono>
#include <cstdint>
#include <string>

namespace window {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::time_point start);

    // Called when a tick's work is done, at `now`: when the next tick starts.
    Clock::time_point nextTick(Clock::time_point now);

    std::int64_t lateTicks() const { return late_; }
    // How far past its slot's end the worst of the late ticks ran.
    Clock::duration worstOverrun() const { return worst_; }
    // What to tell the player of the late ticks; empty when none was late.
    std::string lateNote() const;

private:
    // Slot ends are counted from the last restart in whole ticks, so that 1/60 s,
    // which is no whole number of nanoseconds, never piles up a rounding error.
    Clock::time_point slotEnd() const;

    Clock::time_point base_;
    std::int64_t ticks_ = 0;  // ticks done since base_
    std::int64_t late_ = 0;
    Clock::duration worst_{};
};

}  // namespace window
