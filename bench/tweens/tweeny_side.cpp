/*
 * Plays the same recipes with tweeny, writing the results into plain bodies instead of nodes. Each
 * started tween becomes a runner in the track of its channel, and where_ records the track and
 * index for its object, so stop finds it without a search. Adding and removing must keep where_ in
 * step with the tracks. It has one entry per object, so an object runs one tween at a time. build
 * has to run before start, which reads the object's current body.
 */
#include "tweeny_side.h"

#include <utility>

namespace tweenbench {
namespace {

// The overloads pick the body field from the tween's value type, which lets one advance() template
// serve all three channels.
void apply(Body& b, const std::array<float, 2>& xy) {
    b.x = xy[0];
    b.y = xy[1];
}
void apply(Body& b, float scale) { b.scale = scale; }
void apply(Body& b, int opacity) { b.opacity = opacity; }

}  // namespace

// Steps one frame and returns false once the last pass is done, leaving the end values in the
// body. The first call steps by 0, so a 30-frame tween played once ends on call 31; played twice,
// it rewinds on call 31 and ends on call 61.
template <class Tween>
bool TweenySide::Runner<Tween>::advance(Body& body) {
    const std::int32_t dt = fresh ? 0 : 1;
    fresh = false;
    apply(body, tween.step(dt));
    elapsed += dt;
    if (elapsed < static_cast<std::int32_t>(tween.duration())) return true;
    if (++passes >= times) return false;
    elapsed = 0;
    // Without the rewind the tween would stay at its end for the next pass. The body takes the
    // start values in this same frame, replacing the end values just written.
    apply(body, tween.seek(0.0f));
    return true;
}

void TweenySide::build(int objects) {
    // Old runners must go before the bodies are replaced: one left from a larger build would index
    // past the new vector.
    clear();
    for (int i = 0; i < objects; ++i) bodies_.push_back(home(i));
    where_.assign(static_cast<std::size_t>(objects), Where{});
}

template <class Tween>
void TweenySide::add(Track<Tween>& track, Channel channel, Runner<Tween>&& runner) {
    // Recorded before the push, while track.size() is still the index the runner will get and the
    // runner has not been moved from.
    where_[static_cast<std::size_t>(runner.object)] = {static_cast<int>(channel), track.size()};
    track.push_back(std::move(runner));
}

void TweenySide::start(int object, const Recipe& r) {
    const Body& now = bodies_[static_cast<std::size_t>(object)];
    const Body h = home(object);
    switch (r.channel) {
        case Channel::Move: {
            // The tween starts from the body's present value, while its targets are measured from
            // home, so a restart after an early stop continues from where the object stands.
            Runner<MoveTween> run{tweeny::from(now.x, now.y), object, r.times};
            // Durations are given in frames, which makes one tweeny time unit one frame and
            // matches the step of 1 in advance().
            for (int k = 0; k < r.legs; ++k) run.tween.to(h.x + r.leg[k].a, h.y + r.leg[k].b).during(r.leg[k].frames);
            add(moves_, r.channel, std::move(run));
            break;
        }
        case Channel::Scale: {
            Runner<ScaleTween> run{tweeny::from(now.scale), object, r.times};
            for (int k = 0; k < r.legs; ++k) run.tween.to(r.leg[k].a).during(r.leg[k].frames);
            add(scales_, r.channel, std::move(run));
            break;
        }
        case Channel::Fade: {
            Runner<FadeTween> run{tweeny::from(now.opacity), object, r.times};
            for (int k = 0; k < r.legs; ++k) run.tween.to(static_cast<int>(r.leg[k].a)).during(r.leg[k].frames);
            add(fades_, r.channel, std::move(run));
            break;
        }
    }
}

// Fills the gap with the last runner, so removal moves at most one element but does not keep the
// order. Removing index 1 of 4 moves the runner at 3 to 1, points its object's entry at 1 and then
// drops the tail.
template <class Tween>
void TweenySide::removeAt(Track<Tween>& track, std::size_t index) {
    where_[static_cast<std::size_t>(track[index].object)] = Where{};
    if (index + 1 != track.size()) {
        track[index] = std::move(track.back());
        where_[static_cast<std::size_t>(track[index].object)].index = index;
    }
    track.pop_back();
}

void TweenySide::stop(int object) {
    // When a tween has already ended, removeAt has reset this entry to Where{}; an entry that
    // names no channel removes nothing.
    const Where w = where_[static_cast<std::size_t>(object)];
    switch (w.channel) {
        case static_cast<int>(Channel::Move): removeAt(moves_, w.index); break;
        case static_cast<int>(Channel::Scale): removeAt(scales_, w.index); break;
        case static_cast<int>(Channel::Fade): removeAt(fades_, w.index); break;
        default: break;
    }
}

template <class Tween>
void TweenySide::stepAll(Track<Tween>& track) {
    // A finished tween is swapped out for the last one, which then steps in its place.
    for (std::size_t i = 0; i < track.size();) {
        Runner<Tween>& run = track[i];
        if (run.advance(bodies_[static_cast<std::size_t>(run.object)])) ++i;
        else removeAt(track, i);
    }
}

void TweenySide::frame() {
    stepAll(moves_);
    stepAll(scales_);
    stepAll(fades_);
}

long TweenySide::running() const { return static_cast<long>(moves_.size() + scales_.size() + fades_.size()); }

// Counts only runners still in a track: a finished or stopped one takes its passes with it, so the
// total has to be read before stop.
unsigned long TweenySide::passes() const {
    unsigned long total = 0;
    auto sum = [&total](const auto& track) {
        for (const auto& run : track)
            if (run.times > 1) total += run.passes;
    };
    sum(moves_);
    sum(scales_);
    sum(fades_);
    return total;
}

void TweenySide::clear() {
    bodies_.clear();
    where_.clear();
    moves_.clear();
    scales_.clear();
    fades_.clear();
}

}  // namespace tweenbench
