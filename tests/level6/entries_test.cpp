// The step entries through the host: at each step's first touch of the
// playthrough, the hint picture it shows and its tool waiting idle at its rest
// position. Hint pictures 11 and 14 are not in the asset catalog: loading one
// would leave an error line, which the playthrough test rules out.
#include <gmock/gmock.h>

#include "level6_support.h"

using namespace level6test;

namespace {

struct EntryCase {
    const char* section;
    int hintNo;
    engine::Picture* FootTendonRepair::*tool;  // null for a tap step
    engine::Vec2 rest;
};

using L = FootTendonRepair;

const EntryCase kEntries[] = {
    {"# Step 2,", 1, &L::penTool, {247, 507}},
    {"# Step 3,", 2, &L::liquidBottle, {849, 433}},
    {"# Step 4,", 3, &L::cottonPad, {308, 405}},
    {"# Step 5,", 4, &L::cutTool, {812, 534}},
    {"# Step 6,", 5, &L::leftClamp, {837, 417}},
    {"# Step 7,", 5, &L::rightClamp, {837, 417}},
    {"# Step 8,", 6, nullptr, {}},
    {"# Step 9,", 0, nullptr, {}},
    {"# Step 10,", 7, &L::sewingNeedle, {821, 525}},
    {"# Step 11,", 8, &L::sewingNeedle, {821, 525}},
    {"# Step 12,", 9, &L::sewingNeedle, {821, 525}},
    {"# Step 13,", 10, &L::skinTool, {828, 381}},
    {"# Step 14,", 12, &L::drillTool, {828, 381}},
    {"# Step 15,", 13, &L::sewingTool, {828, 381}},
    {"# Step 16,", 15, &L::screwDriver, {828, 381}},
    {"# Step 17,", 16, &L::stitchTool, {812, 534}},
    {"# Step 18,", 17, &L::creamTool, {812, 534}},
    {"# Step 19,", 18, &L::bandAid, {874, 408}},
};

}  // namespace

class Entries : public Level6Test {};

TEST_F(Entries, EachStepShowsItsHintAndBringsItsToolToRest) {
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE(c.section);
        start();
        play(reach(c.section) + "wait 0.3\n");  // a hint still growing has grown
        const FootTendonRepair& l = level();
        EXPECT_EQ(l.hintNo, c.hintNo);
        if (c.hintNo == 0) {
            EXPECT_EQ(l.hintPicture->getScale(), 0.0f);
        } else {
            EXPECT_EQ(l.hintPicture->getFile(), "FTR_Hint_" + std::to_string(c.hintNo) + ".png");
            EXPECT_EQ(l.hintPicture->getScale(), l.POSAVG);
        }
        if (!c.tool) continue;
        const engine::Picture* tool = l.*c.tool;
        EXPECT_EQ(tool->getPosition(), c.rest);
        EXPECT_EQ(tool->getNumberOfRunningActions(), 0);
    }
}

TEST_F(Entries, ZoomLayerBIsOpenFromStepTenToStepSeventeen) {
    play(reach("# Step 10,"));
    EXPECT_EQ(level().zoomLayerB->getScale(), level().POSAVG);
    EXPECT_EQ(level().legCut->getOpacity(), 0);
    start();
    play(reach("# Step 17,"));
    EXPECT_EQ(level().zoomLayerB->getScale(), 0.0f);
    EXPECT_EQ(level().zoomLayerA->getScale(), level().POSAVG);
    EXPECT_EQ(level().legPicture->getOpacity(), 255);
    EXPECT_EQ(level().woundBar->getOpacity(), 255);
    EXPECT_EQ(level().woundBar->getPercentage(), 100.0f);
}

TEST_F(Entries, TheBannerIsRefreshedEverySecond) {
    const std::size_t m = mark();
    play("wait 3.1\n");
    EXPECT_EQ(countStarting(m, "log \"Name ->  Tag-> 100"), 3u);
}
