#pragma once
// Where level 2's tools wait while their step is on, and the fixed points the
// steps send things to; design points of the 1024 x 768 canvas (zoom-layer
// points where the zoom view's own pictures go).
#include "engine/types.h"

namespace level2 {

using engine::Vec2;

inline constexpr float kParkX = 1500;
inline constexpr Vec2 kMainRest{800, 300};

// Indexed by zoom tool number; [0] is unused. Tools 12 to 20 repeat 1 to 9 on the second toe.
inline constexpr Vec2 kZoomRest[] = {
    {},         {914, 267}, {912, 256}, {880, 281}, {913, 345}, {894, 353}, {556, 305},
    {898, 316}, {909, 294}, {898, 318}, {923, 298}, {913, 345}, {913, 287}, {913, 289},
    {900, 301}, {919, 332}, {894, 361}, {556, 305}, {891, 315}, {919, 302}, {902, 321},
};

// Main view.
inline constexpr Vec2 kPlateRest{800, 248};
inline constexpr Vec2 kBandageOnWound{473, 378};

// Zoom view.
inline constexpr Vec2 kPadRest{520, 251};
inline constexpr Vec2 kPadAway{1500, 251};
inline constexpr Vec2 kPlateIn{527, 211};
inline constexpr Vec2 kNewNailWait{477, 217};
inline constexpr Vec2 kNailOnPlate{521, 222};
inline constexpr Vec2 kNailAway{1500, 222};
inline constexpr Vec2 kToolAway{1500, 297};
inline constexpr Vec2 kBottleOverPad{685, 424};
inline constexpr Vec2 kGreenDropFall{523, 265};
inline constexpr Vec2 kGreenDropRest{561, 321};

// The points of one toe's steps: [0] the big toe (steps 1 to 9), [1] the second toe (12 to 20).
struct ToePoints {
    Vec2 dropperAt[2];  // P1, P2
    Vec2 tweezersFrom, tweezersTo;
    Vec2 creamAt[2];  // Q1, Q2
    Vec2 nailOnToe;
    Vec2 glueAt[4];  // W1 to W4
};
inline constexpr ToePoints kToePoints[] = {
    {{{206, 584}, {340, 569}}, {445, 682}, {606, 297}, {{490, 574}, {504, 632}}, {360, 611},
     {{415, 726}, {412, 670}, {495, 664}, {519, 714}}},
    {{{601, 419}, {658, 410}}, {816, 548}, {619, 307}, {{837, 512}, {851, 568}}, {716, 461},
     {{798, 566}, {802, 539}, {833, 537}, {851, 556}}},
};

}  // namespace level2
