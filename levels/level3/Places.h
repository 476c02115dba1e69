#pragma once
// Where level 3's tools rest while their step is on, the spots of the hint arrow
// and the other fixed points the steps use; design points of the 1024 x 768 canvas.
#include "engine/types.h"

namespace level3 {

using engine::Vec2;

// Every tool waits at this x, at the height of its rest position.
inline constexpr float kParkingX = 1500;

// Indexed by tool number; [0] is unused.
inline constexpr Vec2 kFootRest[] = {
    {}, {925, 265}, {980, 237}, {935, 277}, {916, 283}, {943, 283}, {932, 300}, {929, 303}, {942, 283},
};

// The tools of each view (0 the foot view, k zoom layer k), by number: picture,
// scale and rest position. Unfilled entries have no picture.
struct ToolRow {
    const char* file;
    float scale;
    Vec2 rest;
};
inline constexpr ToolRow kTools[6][11] = {
    {{},
     {"OV_Tool1.png", 1, kFootRest[1]}, {"OV_Tool2.png", 1, kFootRest[2]}, {"OV_Tool3.png", 1, kFootRest[3]},
     {"OV_Tool4.png", 1, kFootRest[4]}, {"OV_Tool5.png", 1, kFootRest[5]}, {"OV_Tool6.png", 1, kFootRest[6]},
     {"OV_Tool7.png", 1, kFootRest[7]}, {"OV_Tool8.png", 1, kFootRest[8]}},
    {{},
     {"OV_Sur1_Tool1.png", 1, {455, 490}}, {"OV_Sur1_Tool2.png", 1, {512, 480}},
     {"OV_Sur1_ToolPuller.png", 1, {482, 476}}, {"OV_Sur1_Tool2.png", 1, {513, 480}},
     {"OV_Sur1_ToolPuller.png", 1, {499, 499}}, {"OV_Sur1_Tool4.png", 1, {473, 446}},
     {"OV_Sur1_Tool5.png", 1, {471, 459}}, {"OV_Sur1_Tool6.png", 1, {447, 465}},
     {"OV_Sur1_Tool7.png", 1, {444, 471}}, {"OV_Sur1_Bandage.png", 1, {471, 472}}},
    {{},
     {"OV_Surgery2Tool1.png", 1, {851, 282}}, {"OV_Surgery2Tool2.png", 1, {848, 333}},
     {"OV_Surgery2NailPatto.png", 0.5f, {857, 362}}},
    {{}, {"OV_Sur3_Tool1.png", 1, {808, 292}}, {"OV_Surgery2NailPatto.png", 0.5f, {828, 275}}},
    {{},
     {"OV_Sur1_Tool2_2.png", 1, {805, 360}}, {"OV_Sur1_Tool7.png", 1, {832, 342}},
     {"OV_Sur4_Tool3.png", 1, {848, 343}}},
    {{},
     {"OV_Surgery5Tool1.png", 1, {864, 361}}, {"OV_Surgery5Bandage.png", 0.7f, {861, 374}},
     {"OV_Surgery5Patto.png", 0.5f, {853, 360}}},
};

// Spot 1 points at the toe injury, 2 at the toe nail, 3, 6, 4, 5 at fingers 1, 2, 3, 4.
inline constexpr Vec2 kArrowSpot[] = {
    {}, {368, 569}, {373, 706}, {463, 703}, {562, 591}, {601, 579}, {524, 636},
};
inline constexpr int kIceArrowSpot = 6;

inline constexpr Vec2 kFootArrowPos[] = {{}, {483, 632}, {597, 540}, {384, 434}, {515, 300}};

// Entries 10 and 11, and 24 and 25, are the same point.
inline constexpr Vec2 kDropPos[] = {
    {},         {470, 547}, {489, 535}, {516, 548}, {532, 514}, {462, 499}, {501, 484},
    {577, 528}, {567, 484}, {536, 457}, {470, 448}, {470, 448}, {448, 415}, {505, 411},
    {567, 421}, {608, 442}, {626, 495}, {597, 381}, {546, 394}, {573, 357}, {521, 350},
    {479, 356}, {438, 368}, {453, 324}, {548, 331}, {548, 331}, {553, 573},
};

// The paths of stage 1's auto strokes, by step.
struct Path {
    Vec2 points[6];
    int count;
};
inline constexpr Path kStrokePath[] = {
    {},
    {{{557, 358}, {627, 339}, {714, 336}, {785, 340}, {846, 346}, {926, 364}}, 6},
    {{{625, 350}, {694, 327}, {779, 327}, {861, 333}, {965, 348}}, 5},
    {},
    {{{638, 349}, {710, 343}, {796, 341}, {877, 345}, {984, 358}}, 5},
    {}, {}, {}, {},
    {{{472, 284}, {525, 272}, {612, 268}, {694, 272}, {804, 289}}, 5},
};

}  // namespace level3
