#pragma once
// Level 4's fixed points: design points of the 1024 x 768 canvas unless a name
// says unscaled. The close-up's points are in the zoom layer's own space.
#include "engine/types.h"

namespace level4 {

using engine::Vec2;

// Every tool rests here while its step is on, and waits right of the canvas
// before and after: the parking x adds an unscaled 700 to the scaled rest x.
inline constexpr Vec2 kRest{755, 295};
inline constexpr float kParkingShiftUnscaled = 700;

// The injured toe of the whole foot: origin scaled, size unscaled.
inline constexpr Vec2 kToeOrigin{182, 188};
inline constexpr float kToeWidth = 150, kToeHeight = 162;
inline constexpr Vec2 kToeHint{283, 274};

inline constexpr Vec2 kHintPicturePlace{100, 230};

// Skin-cut checkpoints, upper end of the line first; [0] unused.
inline constexpr Vec2 kCutPlaces[] = {{}, {506, 561}, {477, 537}, {454, 510}, {436, 478}, {425, 438}};
inline constexpr Vec2 kStitchPlaces[] = {{},         {462, 462}, {447, 448}, {432, 433},
                                         {417, 420}, {406, 405}, {393, 393}};

// Where the tip marker sits from the finger (unscaled); (0, 0) in the other steps.
inline constexpr Vec2 kScalpelTip{246, 25};
inline constexpr Vec2 kTweezersTip{-182, 0};

// The saw's two strokes, the drills' two points, and the other end points.
struct SawStroke {
    Vec2 a, b;
};
inline constexpr SawStroke kUpperSaw{{653, 565}, {559, 621}};
inline constexpr SawStroke kLowerSaw{{615, 503}, {535, 570}};
inline constexpr Vec2 kPieceDropUnscaled{0, 10};
inline constexpr Vec2 kPieceAwayUnscaled{1024, 0};

struct DrillPass {
    Vec2 a, b;
    float depth;  // percentage the bar shrinks to at B
};
inline constexpr DrillPass kDrillPasses[] = {
    {{279, 537}, {426, 543}, 70},  // step 8, upper hole
    {{523, 617}, {494, 535}, 70},  // step 9, lower hole
    {{286, 505}, {410, 520}, 75},  // step 10, upper hole
    {{577, 619}, {516, 548}, 75},  // step 11, lower hole
};

inline constexpr Vec2 kScrewSet{518, 539};
inline constexpr float kScrewLeadUnscaled = 50;
inline constexpr float kScrewShown = 37.36f;
inline constexpr Vec2 kCreamStroke1{508, 532};
inline constexpr Vec2 kCreamStroke2{638, 664};
inline constexpr Vec2 kBandagePlace{433, 432};
inline constexpr Vec2 kScalpelAwayUnscaled{1500, 0};
inline constexpr Vec2 kBoneNudgeUnscaled{10, 10};

}  // namespace level4
