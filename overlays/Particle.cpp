#include "overlays/Particle.h"

using namespace engine;

namespace {

constexpr float kBurstSeconds = 0.5f;

// Spent systems are left in the layer: they emit nothing and go with the level.
void burst(Layer* layer, const char* file, Vec2 at) {
    ParticleSystem* system = ParticleSystem::create(file);
    if (!system) return;
    system->setPosition(at);
    system->setDuration(kBurstSeconds);
    layer->addChild(system, 0);
}

}  // namespace

Particle* Particle::create() { return createNode<Particle>(); }

bool Particle::init() {
    if (!Layer::init()) return false;
    // No listener of its own: a touch on a burst reaches the level untouched.
    Director::get().input().setEnabled(true);
    return true;
}

void Particle::showParticle(Vec2 position, bool levelComplete, float delay) {
    // A request while a burst of the same kind waits adds no second burst; the
    // waiting one keeps its time and picks up this position when it runs.
    burstPosition = position;
    if (levelComplete)
        scheduleOnce<&Particle::levelCompleteParticle>(delay);
    else
        scheduleOnce<&Particle::eventCompleteParticle>(delay);
}

void Particle::levelCompleteParticle() { burst(this, "success (7).plist", burstPosition); }

void Particle::eventCompleteParticle() { burst(this, "fruit.plist", burstPosition); }
