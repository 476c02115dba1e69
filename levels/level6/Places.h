#pragma once
// Where level 6's tools rest while their step is on (and go back to when the
// finger is lifted), and the other fixed points of its steps; design points of
// the 1024 x 768 canvas.
#include "engine/types.h"

namespace level6 {

using engine::Vec2;

inline constexpr Vec2 kPenRest{247, 507};
inline constexpr Vec2 kBottleRest{849, 433};
inline constexpr Vec2 kCottonRest{308, 405};
inline constexpr Vec2 kCutToolRest{812, 534};
inline constexpr Vec2 kClampRest{837, 417};  // both clamps
inline constexpr Vec2 kNeedleRest{821, 525};
inline constexpr Vec2 kFootToolRest{828, 381};  // skin tool, drill, sewing tool, screwdriver
inline constexpr Vec2 kWoundToolRest{812, 534};  // stitch tool, cream tool
inline constexpr Vec2 kBandAidRest{874, 408};

// Parking places are a rest point shifted by this many points after scaling.
inline constexpr float kPark = 1000;
// Where a tool of zoom layer B leaves to once its step is over.
inline constexpr Vec2 kFootToolExit{812, 534};

// Step 1: the leg, a rectangle whose size is not scaled.
inline constexpr Vec2 kLegTapOrigin{528, 93};
inline constexpr float kLegTapWidth = 200, kLegTapHeight = 500;
// Steps 10 to 12: the needle is picked in a fixed rectangle (not scaled).
inline constexpr float kNeedleGripX = 765, kNeedleGripY = 489, kNeedleGripWidth = 120, kNeedleGripHeight = 60;

inline constexpr Vec2 kOpenHandHint{558, 435};
inline constexpr Vec2 kLeftClampPlace{398, 444}, kRightClampPlace{707, 399};
inline constexpr Vec2 kLeftClampOpen{366, 520}, kRightClampOpen{745, 437};
// Where the needle passes wire k (1 to 3) through the muscle.
inline constexpr Vec2 kThreadPoint[] = {{}, {497, 580}, {464, 598}, {470, 623}};
inline constexpr Vec2 kSkinToolPress{686, 477}, kSkinToolPull{686, 426};
inline constexpr Vec2 kDrillPoint1{604, 161}, kDrillPoint2{639, 161};
// The sewing tool ties the left ends here, the right ends there.
inline constexpr Vec2 kTieLeft{636, 181}, kTieRight{673, 182};
inline constexpr Vec2 kDriverPoint1{637, 179}, kDriverPoint2{673, 179};
inline constexpr Vec2 kCreamStart{653, 716}, kCreamEnd{656, 208};
inline constexpr Vec2 kBandAidPlace{555, 399};
inline constexpr Vec2 kFarAway{5555, 5555};

// Tip offsets from the finger, per tool.
inline constexpr Vec2 kPenTip{165.5f, 58};
inline constexpr Vec2 kCutTip{-206, -65.5f};
inline constexpr Vec2 kSkinToolTip{-140, 100};
inline constexpr Vec2 kDrillTip{-124, 49};
inline constexpr Vec2 kSewingTip{-170, 30};
inline constexpr Vec2 kDriverTip{-150, 45};

}  // namespace level6
