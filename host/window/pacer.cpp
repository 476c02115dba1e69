/*
 * Works out when each tick may start, and counts and measures the late ones.
 */
#include "host/window/pacer.h"

#include <string>

namespace window {

namespace {
constexpr std::int64_t kTicksPerSecond = 60;
}

FramePacer::FramePacer(Clock::time_point start) : base_(start) {}

FramePacer::Clock::time_point FramePacer::slotEnd() const {
    // Multiplying before dividing keeps the error under a nanosecond: tick 3 ends at exactly 50
    // ms, where adding up truncated slots would lose 40 ns a second.
    const std::chrono::nanoseconds since(ticks_ * 1'000'000'000 / kTicksPerSecond);
    return base_ + std::chrono::duration_cast<Clock::duration>(since);
}

FramePacer::Clock::time_point FramePacer::nextTick(Clock::time_point now) {
    ++ticks_;
    const Clock::time_point end = slotEnd();
    // Work ending at 20 ms misses the 16.7 ms slot by 3.3 ms; the next slot then ends at about
    // 36.7 ms.
    if (now <= end) return end;
    ++late_;
    if (now - end > worst_) worst_ = now - end;
    base_ = now;
    ticks_ = 0;
    return now;
}

std::string FramePacer::lateNote() const {
    if (late_ == 0) return {};
    // Rounded up, so that the bound holds however small the overrun (never "up to 0 ms").
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(worst_).count();
    return std::to_string(late_) + (late_ == 1 ? " frame was" : " frames were") + " late (by up to " +
           std::to_string(ms) + " ms): the machine fell behind the clock of 60 frames a second";
}

}  // namespace window
