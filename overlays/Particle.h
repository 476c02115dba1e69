#pragma once
// The particle layer a level adds at z 100. Requests of one kind that arrive
// while a burst of that kind is waiting merge into that burst, placed at the
// latest requested position (read when the burst runs).
#include "engine/engine.h"

class Particle : public engine::Layer {
public:
    static Particle* create();
    bool init() override;

    // Stores `position`, then runs the level-complete or the event burst once
    // after `delay` seconds.
    void showParticle(engine::Vec2 position, bool levelComplete, float delay);
    // A 0.5 s burst of "success (7).plist" at burstPosition.
    void levelCompleteParticle();
    // A 0.5 s burst of "fruit.plist" at burstPosition.
    void eventCompleteParticle();

    // Shared by both kinds: written by every request.
    engine::Vec2 burstPosition;
};
