#pragma once
// The sound throttle the levels share: a sound repeated while dragging plays only
// while the flag is clear; `resetSnd` then runs once after a hold to stop it and
// clear the flag. The reset is keyed by the member, so a reset already waiting
// keeps its time: after a touch end has reset directly, the waiting one may still
// cut the next sound short.
#include "engine/director.h"
#include "engine/node.h"
#include "levels/common/LoopedSounds.h"

template <class Level>
class SoundThrottle : public LoopedSounds {
public:
    bool isSndPlaying = false;
    unsigned sndId = 0;

    // Stops `sndId` and lets the next throttled sound play.
    void resetSnd() {
        isSndPlaying = false;
        engine::Director::get().audio().stopEffect(sndId);
    }

    // Plays `file` unless a throttled sound still plays; `resetSnd` follows after `hold` s.
    void throttledSound(const char* file, bool loop, double hold) {
        if (isSndPlaying) return;
        isSndPlaying = true;
        sndId = loop ? playLooped(file) : engine::Director::get().audio().playEffect(file);
        resetSndAfter(hold);
    }
    void throttledSound(const char* file, double hold) { throttledSound(file, false, hold); }

    // `resetSnd` once after `delay` s, unless a reset is already waiting.
    void resetSndAfter(double delay) {
        static_cast<Level*>(this)->scheduleOnce([this] { resetSnd(); }, delay,
                                                engine::Node::keyOf<&SoundThrottle::resetSnd>());
    }
};
