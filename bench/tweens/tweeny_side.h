#pragma once
// The tween library's side: plain objects, each recipe as one multi-point tween, and
// the small manager a program around the library needs: per-channel lists of running
// tweens, a first step at elapsed 0 as the engine gives, repeats by seeking back to
// the start, and a stop of one object's tween in constant time.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// After <cstdint> and <cmath>: the library's headers use their names unqualified
// without including them.
#include <tweeny/tweeny.h>

#include "workloads.h"

namespace tweenbench {

class TweenySide {
public:
    static constexpr const char* kName = "tweeny";
    void build(int objects);
    void start(int object, const Recipe& recipe);
    void stop(int object);
    void frame();
    long running() const;
    // Passes completed by the running repeats.
    unsigned long passes() const;
    Body body(int object) const { return bodies_[static_cast<std::size_t>(object)]; }
    void clear();

private:
    template <class Tween>
    struct Runner {
        Tween tween;
        int object;
        unsigned long times;
        unsigned long passes = 0;
        std::int32_t elapsed = 0;
        bool fresh = true;
        // False once its last pass has ended.
        bool advance(Body& body);
    };
    template <class Tween>
    using Track = std::vector<Runner<Tween>>;
    using MoveTween = tweeny::tween<float, float>;
    using ScaleTween = tweeny::tween<float>;
    using FadeTween = tweeny::tween<int>;

    template <class Tween>
    void stepAll(Track<Tween>& track);
    template <class Tween>
    void removeAt(Track<Tween>& track, std::size_t index);
    template <class Tween>
    void add(Track<Tween>& track, Channel channel, Runner<Tween>&& runner);

    struct Where {
        int channel = -1;  // none
        std::size_t index = 0;
    };
    std::vector<Body> bodies_;
    std::vector<Where> where_;
    Track<MoveTween> moves_;
    Track<ScaleTween> scales_;
    Track<FadeTween> fades_;
};

}  // namespace tweenbench
