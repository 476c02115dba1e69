#pragma once
// The work both sides do, as data: each side builds its own tweens from these recipes,
// so the engine and the tween library animate the same values over the same frames.
#include <array>

namespace tweenbench {

// What one animated object holds, read back from either side after a run.
struct Body {
    float x = 0, y = 0, scale = 1;
    int opacity = 255;
};

enum class Channel { Move, Scale, Fade };

// One leg of a tween, its length in whole frames of 1/60 s. A move goes to the
// object's home position plus (a, b); a scale goes to a; a fade goes to the opacity a.
struct Leg {
    int frames;
    float a, b;
};

// One, or three legs in a row, run `times` passes (1: no repeat). Each pass starts
// from where the object is, and the looping recipes end where they began, so a pass
// means the same on both sides.
struct Recipe {
    Channel channel;
    int legs;
    std::array<Leg, 3> leg;
    unsigned long times;
};

constexpr unsigned long kLoop = 1000000;

// W1: 1,000 concurrent actions over 2,000 objects (every other one), the singles too
// long to end within a run.
constexpr std::array<Recipe, 6> kMixed{{
    {Channel::Move, 1, {{{1200, 400, 300}}}, 1},
    {Channel::Scale, 1, {{{1200, 2.5f, 0}}}, 1},
    {Channel::Fade, 1, {{{1200, 0, 0}}}, 1},
    {Channel::Move, 3, {{{30, 100, 0}, {15, 100, 50}, {15, 0, 0}}}, kLoop},
    {Channel::Scale, 3, {{{18, 1.5f, 0}, {18, 0.5f, 0}, {24, 1, 0}}}, kLoop},
    {Channel::Fade, 3, {{{24, 0, 0}, {12, 128, 0}, {24, 255, 0}}}, kLoop},
}};
constexpr int kMixedObjects = 2000;
constexpr int kMixedActions = 1000;
constexpr int kMixedFrames = 600;

// W2: one simple x/y move per object.
constexpr Recipe kSimple{Channel::Move, 1, {{{6000, 300, 200}}}, 1};
constexpr int kSimpleObjects = 32000;
constexpr int kSimpleFrames = 120;

// W3: start one per object, run 30 frames, stop each object's. The plain sequence
// ends within the cycle, the repeat passes once, the single is still running.
constexpr std::array<Recipe, 3> kChurn{{
    {Channel::Move, 1, {{{60, 100, 50}}}, 1},
    {Channel::Move, 3, {{{5, 40, 0}, {5, 40, 40}, {5, 0, 0}}}, 1},
    {Channel::Move, 3, {{{5, 40, 0}, {5, 40, 40}, {5, 0, 0}}}, 3},
}};
constexpr const char* kChurnNames[3] = {"single move", "sequence of three", "repeated sequence of three"};
constexpr int kChurnObjects = 1000;
constexpr int kChurnFrames = 30;

// Where object i starts (and what its moves are relative to).
inline Body home(int i) {
    Body b;
    b.x = static_cast<float>(i * 37 % 1024);
    b.y = static_cast<float>(i * 53 % 768);
    return b;
}

}  // namespace tweenbench
