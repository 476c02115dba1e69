// Picking up, dragging, putting back and the overlays' hold on the level's
// touches, through the host.
#include <gmock/gmock.h>

#include "app/globals.h"
#include "level5_support.h"
#include "overlays/setting_penal.h"

using namespace level5test;
using engine::Picture;
using engine::Vec2;
using Level = Fibular_Fracture;

TEST_F(Level5Test, AfterTheBuildOnlyStepOneIsOnAndEverythingElseWaitsUnseen) {
    Level& l = level();
    EXPECT_EQ(l.toolNo, 1);
    EXPECT_EQ(l.cotton->getOpacity(), 254) << "the cotton cannot be picked before the spirit";
    EXPECT_EQ(l.spiritBottle->getRotation(), 115);
    for (Picture* tool : {l.syringe, l.pen, l.scalpel, l.clampOne, l.clampTwo, l.drill, l.screwDriver, l.needle,
                          l.tubeTool, l.tape})
        EXPECT_GE(tool->getPositionX(), 1000) << tool->getFile();
    EXPECT_GE(l.plate->getPositionX(), 2000);
    for (int i = 1; i <= level5::kHoles; ++i) EXPECT_LT(l.screw[i]->getPositionX(), 0);
    // Behind the background, or at scale 0.
    for (Picture* unseen : {l.rubMark[1], l.injectionMark[1], l.stitch[1], l.lineDot[1], l.tubeDot[1],
                            l.holeTarget[1], l.penTip, l.clampTip, l.syringeTip})
        EXPECT_EQ(unseen->getLocalZOrder(), -1);
    for (Picture* unseen : {l.holePicture[1], l.cutTarget, l.boneView, l.spiritDrop})
        EXPECT_EQ(unseen->getScale(), 0.0f);
    for (auto* bar : {l.dottedLineBar, l.drawnLineBar, l.cutLineBar, l.tubeBar}) EXPECT_EQ(bar->getPercentage(), 0);
    EXPECT_EQ(l.cutTarget->getFile(), "FF_Tool_3_4.png");
    EXPECT_EQ(l.settingPanel->getLocalZOrder(), 500) << "above the hint and particle layers and held items";
}

TEST_F(Level5Test, ATouchOnNothingPickableOnlyWritesThePositionLog) {
    play("wait 1.2\n");
    const std::size_t m = mark();
    play("down 300 650\nmove 320 640\nup 320 640\ndown 10 10\nup 12 14\n");
    EXPECT_EQ(since(m, "sound").size(), 0u);
    const auto logs = since(m, "log");
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(untimed(logs[0]), "log \"Pos_Tool7_Steach[1]=(Vec2(POSX*320,POSY*640));\"");
    EXPECT_EQ(untimed(logs[1]), "log \"Pos_Tool7_Steach[2]=(Vec2(POSX*12,POSY*14));\"");
}

TEST_F(Level5Test, WhileTheExitPopupIsOpenNoHandlerActsOrLogs) {
    reachStep("# Step 2,");
    play("key back\nwait 0.5\n");
    ASSERT_TRUE(isExitShow);
    const std::size_t m = mark();
    // Pick the cotton and rub a mark clean: nothing of it reaches the level.
    play("down 571 370\nrub 312 369 130\nup 312 369\n");
    EXPECT_EQ(picks(m), 0u);
    EXPECT_EQ(sounds(m, "cotton rub.mp3"), 0u);
    EXPECT_EQ(countStarting(m, "log \"Pos_Tool7_Steach"), 0u);
    EXPECT_FALSE(level().isCottonHeld);
    EXPECT_EQ(level().rubMark[1]->getOpacity(), 255);

    // Once the popup's no button closes it the same rubbing works.
    play("tap 906 394\nwait 0.2\n");
    ASSERT_FALSE(isExitShow);
    const std::size_t after = mark();
    play("down 571 370\nrub 312 369 128\nup 312 369\n");
    EXPECT_EQ(picks(after), 1u);
    EXPECT_EQ(level().rubMark[1]->getOpacity(), 0);
}

namespace {

// A miss for each item that is put back: the step it belongs to, where it is
// picked, where it is let go off its target, and the rest point it returns to.
struct PutBack {
    const char* step;
    Vec2 pick, miss, rest;
    Picture* Level::*item;
    bool Level::*held;
};

const PutBack kPutBacks[] = {
    {"# Step 1,", {855, 422}, {300, 600}, {855, 422}, &Level::spiritBottle, &Level::isBottleHeld},
    {"# Step 2,", {571, 370}, {100, 600}, {571, 370}, &Level::cotton, &Level::isCottonHeld},
    {"# Step 3,", {794, 408}, {300, 650}, {794, 408}, &Level::syringe, &Level::isSyringeHeld},
    {"# Step 4,", {794, 408}, {300, 650}, {794, 408}, &Level::pen, &Level::isPenHeld},
    {"# Step 6,", {160, 503}, {300, 700}, {160, 503}, &Level::clampOne, &Level::isClampOneHeld},
    {"# Step 8,", {905, 151}, {900, 600}, {905, 151}, &Level::clampTwo, &Level::isClampTwoHeld},
    {"# Step 9,", {160, 503}, {160, 650}, {160, 503}, &Level::plate, &Level::isPlateHeld},
    {"# Step 10,", {160, 503}, {160, 650}, {160, 503}, &Level::drill, &Level::isDrillHeld},
    {"# Step 12,", {160, 503}, {160, 650}, {160, 503}, &Level::screwDriver, &Level::isScrewDriverHeld},
    {"# Step 15,", {516, 171}, {516, 600}, {516, 171}, &Level::tape, &Level::isTapeHeld},
};

}  // namespace

TEST_F(Level5Test, AMissedDropPutsTheItemBackWhereItCanBeTakenAgainOnceAtRest) {
    for (const PutBack& c : kPutBacks) {
        SCOPED_TRACE(c.step);
        start();
        reachStep(c.step);
        Level& l = level();
        Picture* item = l.*c.item;
        const int toolBefore = l.toolNo;
        const std::size_t m = mark();
        play("drag " + xy(c.pick) + " " + xy(c.miss) + "\n");
        EXPECT_EQ(picks(m), 1u);
        EXPECT_EQ(sounds(m, "put.mp3"), 1u);
        EXPECT_FALSE(l.*c.held);
        EXPECT_EQ(item->getOpacity(), 254);
        EXPECT_EQ(item->getLocalZOrder(), 50) << "raised when first picked, and kept";

        // Moving back it cannot be taken, not even right where it was let go.
        const std::size_t moving = mark();
        play("down " + xy(c.miss) + "\nup " + xy(c.miss) + "\n");
        EXPECT_EQ(picks(moving), 0u);

        play("wait 0.5\n");
        EXPECT_EQ(item->getPosition(), c.rest);
        EXPECT_EQ(item->getOpacity(), 255);
        EXPECT_EQ(l.toolNo, toolBefore);
        const std::size_t again = mark();
        play("down " + xy(c.rest) + "\n");
        EXPECT_EQ(picks(again), 1u);
        EXPECT_TRUE(l.*c.held);
    }
}

TEST_F(Level5Test, TheBottleTurnsBackAndTheSyringeTipIsSentAwayOnTheirPutBack) {
    play("wait 1.2\ndown 855 422\nwait 0.5\n");
    EXPECT_EQ(level().spiritBottle->getRotation(), 0) << "upright while held";
    play("move 300 600\nup 300 600\nwait 0.6\n");
    EXPECT_EQ(level().spiritBottle->getRotation(), 115);

    reachStep("# Step 3,");
    play("drag 794 408 300 650\n");
    EXPECT_EQ(level().syringeTip->getPosition(), level5::kFarPoint);
}

TEST_F(Level5Test, TheScalpelStaysHeldAndWhereItIsLeftAcrossReleases) {
    reachStep("# Step 5,");
    Level& l = level();
    play("down 794 408\nmove 698 232\nmove 610 232\nup 610 232\n");
    EXPECT_TRUE(l.isScalpelHeld);
    EXPECT_EQ(l.scalpel->getPosition(), (Vec2{610, 232}));
    // A touch anywhere else drags it on from the finger's new position.
    const std::size_t m = mark();
    play("down 100 100\nmove 520 232\nup 520 232\n");
    EXPECT_EQ(picks(m), 0u);
    EXPECT_EQ(sounds(m, "put.mp3"), 0u);
    EXPECT_EQ(l.lineDot[3]->getOpacity(), 10) << "the third dot is cut";
}

TEST_F(Level5Test, AThrottledSoundWaitsForItsDelayAndIsCutOffThen) {
    reachStep("# Step 2,");
    const std::size_t m = mark();
    // The first rub sounds; its 0.64 s hold is 39 frames, and the reset runs
    // after that frame's input, so the 40th move is still silent.
    play("down 571 370\nrub 312 369 39\n");
    EXPECT_EQ(sounds(m, "cotton rub.mp3"), 1u);
    const unsigned first = level().sndId;
    EXPECT_EQ(countStarting(m, "sound stop id=" + std::to_string(first)), 0u);
    play("rub 312 369 1\n");
    EXPECT_EQ(sounds(m, "cotton rub.mp3"), 1u);
    EXPECT_EQ(countStarting(m, "sound stop id=" + std::to_string(first)), 1u) << "cut off at the end of its hold";
    play("rub 312 369 1\n");
    EXPECT_EQ(sounds(m, "cotton rub.mp3"), 2u);
}
