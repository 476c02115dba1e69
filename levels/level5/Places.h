#pragma once
// Level 5's fixed points: where its tools rest, where they are placed, and where
// the targets lie. Design points of the 1024 x 768 canvas, except the shifts,
// which are added after the scaling.
#include "engine/types.h"

namespace level5 {

using engine::Vec2;

inline constexpr Vec2 kRestPos{794, 408};      // syringe, pen, scalpel, tube tool
inline constexpr Vec2 kLeftRestPos{160, 503};  // clamp one, plate, drill, screw driver, needle
// Cotton rest, bottle rest, drop start, bottle pour point, drop end; [0] unused.
inline constexpr Vec2 kSpiritPos[] = {{}, {571, 370}, {855, 422}, {580, 501}, {652, 575}, {574, 381}};
inline constexpr Vec2 kRubMarkPos[] = {{}, {312, 369}, {457, 366}, {625, 376}, {767, 379}};
inline constexpr Vec2 kInjectionPos[] = {{}, {261, 375}, {513, 376}, {825, 375}};
// Where the syringe stands while it injects mark i.
inline constexpr Vec2 kSyringePos[] = {{}, {420, 520}, {672, 524}, {989, 524}};
inline constexpr Vec2 kClampOnePlacedPos{581, 615};
inline constexpr Vec2 kClampOneAsidePos{562, 688};
inline constexpr Vec2 kClampTwoRestPos{905, 151};
inline constexpr Vec2 kClampTwoPlacedPos{717, 254};
inline constexpr Vec2 kPlatePos{639, 353};
inline constexpr Vec2 kCutPos{600, 356};
inline constexpr Vec2 kBonePos{600, 276};
inline constexpr Vec2 kHolePos[] = {{}, {514, 354}, {550, 352}, {585, 352}, {690, 351}, {725, 353}, {760, 353}};
// Where the drill stands while it drills hole i.
inline constexpr Vec2 kDrillPos[] = {{}, {395, 280}, {431, 280}, {467, 280}, {571, 280}, {603, 280}, {640, 280}};
inline constexpr Vec2 kStitchOrigin{265, 356};
inline constexpr Vec2 kTapeRest{516, 171};
inline constexpr Vec2 kTapeHintEnd{576, 348};
inline constexpr Vec2 kBarPos{597, 355};
inline constexpr Vec2 kHintRest{130, 218};  // not scaled

// The cut line, right end first. The first six dots of the pen's line sit a
// little left of the tube's (an unscaled shift).
inline constexpr float kLineDotX[] = {0, 878, 790, 700, 610, 522, 431, 345, 256};
inline constexpr float kLineDotShift[] = {0, 50, 50, 50, 50, 50, 20, 0, 0};
inline constexpr float kLineDotY = 362;

// Unscaled shifts of the parking places off-screen.
inline constexpr Vec2 kParkRight{1000, 0};
inline constexpr Vec2 kParkFarRight{2000, 0};
inline constexpr Vec2 kSpiritPark{1200, 0};
// Where done tools and clamps are sent for good.
inline constexpr Vec2 kFarPoint{12345678848.0f, 12345678848.0f};

inline constexpr int kRubMarks = 4;
inline constexpr int kInjections = 3;
inline constexpr int kLineDots = 8;
inline constexpr int kHoles = 6;
inline constexpr int kStitches = 42;
inline constexpr int kTools = 9;

}  // namespace level5
