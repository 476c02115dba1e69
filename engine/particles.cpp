/*
 * Decides whether an emission is running by frame arithmetic alone: entering a scene or a reset
 * stores a start frame, and isActive compares the frame index with it.
 */
#include "engine/particles.h"

#include <cmath>

#include "engine/director.h"

namespace engine {

ParticleSystem* ParticleSystem::create(const std::string& plist) {
    auto* system = new ParticleSystem();
    return handOut(system, system->initWithFile(plist));
}

bool ParticleSystem::initWithFile(const std::string& plist) {
    Director& director = Director::get();
    file_ = plist;
    valid_ = director.assets().hasParticle(plist);
    if (!valid_) director.observer().error("missing particle \"" + plist + "\"");
    return true;
}

void ParticleSystem::stopSystem() { stopped_ = true; }

void ParticleSystem::resetSystem() {
    stopped_ = false;
    startFrame_ = Director::get().requestFrame();
}

bool ParticleSystem::isActive() const {
    if (!valid_ || stopped_) return false;
    // A negative duration never runs out, and a system that has not started yet also counts as
    // active.
    if (duration_ < 0 || startFrame_ < 0) return true;
    // The small subtraction absorbs float rounding: 0.1f is slightly above 0.1, so without it
    // 6.00000009 would round up to 7 frames.
    const auto frames = static_cast<std::int64_t>(std::ceil(60.0 * duration_ - 1e-4));
    return Director::get().frameIndex() - startFrame_ < frames;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    if (announced_) return;
    announced_ = true;
    // A reset before the first entry has already set the frame, which is kept.
    if (startFrame_ < 0) startFrame_ = Director::get().requestFrame();
    const Vec2 world = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    Director::get().observer().particleCreated(file_, world);
}

}  // namespace engine
