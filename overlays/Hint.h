#pragma once
// The hint overlay a level adds at z 100: a hand that glides or presses, and a
// ring that pulses. Idle pictures are parked far off-screen rather than hidden,
// so showing a hint is moving its picture in and hiding it is moving it out.
// Positions are the level's design points, used unchanged.
#include "engine/engine.h"

class Hint : public engine::Layer {
public:
    static Hint* create();
    bool init() override;

    // Each show starts one action on its picture and does not stop what that
    // picture already runs: two shows without a hide between them run side by side.
    void ShowRoundHint(float delay, engine::Vec2 position);
    void OneWayHint(float delay, engine::Vec2 from, engine::Vec2 to);
    void TwoWayHint(float delay, engine::Vec2 from, engine::Vec2 to);
    void pressHint(float delay, engine::Vec2 position);

    // Stops every action of the picture (a show still in its delay included) and
    // parks it; its scale is left as it was.
    void HideRoundHint();
    void HideHandHint();

    static constexpr engine::Vec2 kParkingPoint{100000.0f, 100000.0f};

    engine::Picture* getRingPicture() const { return ringPicture; }
    engine::Picture* getHandPicture() const { return handPicture; }

private:
    // The hint overlay does not scale: all three stay 1.
    float sx = 1.0f, sy = 1.0f, s = 1.0f;
    engine::Picture* ringPicture = nullptr;
    engine::Picture* handPicture = nullptr;
};
