#pragma once
// Where level 1's tools wait while their step is on, and the other fixed points
// the steps use; design points of the 1024 x 768 canvas.
#include "engine/types.h"

namespace level1 {

using engine::Vec2;

// Indexed by tool number; [0] is unused.
inline constexpr Vec2 kMainRest[] = {
    {}, {929, 321}, {877, 308}, {930, 269}, {923, 236}, {967, 246}, {935, 260},
};
inline constexpr Vec2 kZoomRest[] = {
    {},         {938, 186}, {932, 235}, {920, 234}, {935, 260}, {935, 260}, {895, 216}, {920, 234},
    {924, 230}, {895, 216}, {923, 222}, {923, 222}, {935, 260}, {935, 260}, {923, 222},
};

inline constexpr Vec2 kInjectionPlace[] = {{}, {524, 524}, {454, 279}};
inline constexpr Vec2 kMainDropperPlace{606, 580};
inline constexpr Vec2 kDropperPlace{635, 485};
inline constexpr Vec2 kBlueDropPlace[] = {{}, {471, 578}, {609, 593}, {791, 485}};
// Both cottons wait here for their dropper.
inline constexpr Vec2 kCottonRest{451, 288};
inline constexpr Vec2 kGreenDropLanding{455, 304};
inline constexpr Vec2 kFarAway{1500, 1500};
inline constexpr float kOffscreenX = 1500;

}  // namespace level1
