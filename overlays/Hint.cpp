#include "overlays/Hint.h"

using namespace engine;

namespace {

// A finite repeat, as the hints have always used: at 0.6 s to 4 s a pass it lasts
// for days, and the engine runs it in constant memory.
constexpr unsigned long kHintRepeats = 1000000;

constexpr float kRingBaseScale = 0.4f;
constexpr float kRingPulseScale = 0.5f;
constexpr double kRingPulseTime = 0.3;
constexpr double kGlideTime = 2.0;
constexpr float kPressScale = 0.9f;
constexpr double kPressTime = 0.5;

// delay, then place at `at`, then the repeated body.
Action* showAfter(float delay, Vec2 at, Action* body) {
    return Sequence::create({DelayTime::create(delay), Place::create(at), Repeat::create(body, kHintRepeats)});
}

}  // namespace

Hint* Hint::create() { return createNode<Hint>(); }

bool Hint::init() {
    if (!Layer::init()) return false;
    sx = sy = s = 1.0f;
    // No listener of its own: a touch on a hint reaches the level untouched.
    Director::get().input().setEnabled(true);

    ringPicture = Picture::create("RoundHint.png");
    ringPicture->setScale(kRingBaseScale);
    ringPicture->setPosition(kParkingPoint);
    addChild(ringPicture);

    handPicture = Picture::create("HandHint.png");
    handPicture->setScale(1.0f, 1.0f);
    handPicture->setPosition(kParkingPoint);
    addChild(handPicture);
    return true;
}

void Hint::ShowRoundHint(float delay, Vec2 position) {
    ringPicture->runAction(showAfter(delay, position,
                                     Sequence::create({ScaleTo::create(kRingPulseTime, kRingPulseScale),
                                                       ScaleTo::create(kRingPulseTime, kRingBaseScale)})));
}

void Hint::HideRoundHint() {
    ringPicture->stopAllActions();
    ringPicture->setPosition(kParkingPoint);
}

void Hint::OneWayHint(float delay, Vec2 from, Vec2 to) {
    // The way back is a jump, so the hand only ever seems to glide one way.
    handPicture->runAction(
        showAfter(delay, from, Sequence::create({MoveTo::create(kGlideTime, to), MoveTo::create(0.0, from)})));
}

void Hint::TwoWayHint(float delay, Vec2 from, Vec2 to) {
    handPicture->runAction(showAfter(
        delay, from, Sequence::create({MoveTo::create(kGlideTime, to), MoveTo::create(kGlideTime, from)})));
}

void Hint::pressHint(float delay, Vec2 position) {
    handPicture->runAction(showAfter(delay, position,
                                     Sequence::create({ScaleTo::create(kPressTime, kPressScale, kPressScale),
                                                       ScaleTo::create(kPressTime, 1.0f, 1.0f)})));
}

void Hint::HideHandHint() {
    handPicture->stopAllActions();
    handPicture->setPosition(kParkingPoint);
}
