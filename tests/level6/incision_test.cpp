// Steps 1 to 9 through the host, and the step machine they exercise: the build's
// state, the tap on the leg, the pick test and the put-back, the checkpoint
// chain, the rubbing, entries skipped by a step finished early, the taps that
// open the wound, and the exit popup muting the level.
#include <gmock/gmock.h>

#include "app/globals.h"
#include "level6_support.h"
#include "overlays/Hint.h"

using ::testing::Contains;
using ::testing::Not;
using namespace level6test;

namespace {

// The finger that puts the pen's tip (+165.5, +58) on checkpoint i.
std::string penOn(int i) {
    return "move 390.5 " + std::to_string(645 - (i - 1) * 51.2 - 58) + "\n";
}

}  // namespace

class Incision : public Level6Test {};

TEST_F(Incision, TheBuildShowsTheLegAndSpeaksTextOneAfterOneSecond) {
    play("frames 1\n");
    FootTendonRepair& l = level();
    EXPECT_EQ(l.zoomLayerA->getScale(), 0.0f);
    EXPECT_EQ(l.zoomLayerB->getScale(), 0.0f);
    EXPECT_EQ(l.hintPicture->getScale(), 0.0f) << "no hint picture";
    EXPECT_EQ(l.hintNo, 0);
    EXPECT_TRUE(l.hintArrow->isFlippedX());
    EXPECT_TRUE(spoken().empty());
    // Rows placed by a picture's height put its top edge on the canvas top; the
    // three leg pictures all use the skin's height.
    EXPECT_EQ(l.cutBone->getPositionY(), 568.0f);
    EXPECT_EQ(l.footBone->getPositionY(), 468.0f);
    EXPECT_EQ(l.footSkinRedBone->getPositionY(), 418.0f);
    for (const engine::Picture* leg : {l.legSkin, l.legPicture, l.legCut}) EXPECT_EQ(leg->getPositionY(), 384.0f);
    EXPECT_EQ(l.wirePoint[4], (engine::Vec2{732, 139}));
    EXPECT_EQ(l.wireProbe[4]->getPosition(), l.wirePoint[4]);

    play("wait 1\n");
    EXPECT_THAT(spoken(), ::testing::ElementsAre("Tap on the right leg"));
    // The arrow has bobbed 30 points left and is on its way back.
    EXPECT_EQ(l.hintArrow->getPositionX(), 740.0f);
}

TEST_F(Incision, OnlyATapOnTheLegStartsMarking) {
    const std::size_t m = mark();
    play("wait 1.5\ntap 400 340\ntap 620 40\n");  // beside the leg, below it
    EXPECT_EQ(level().stepNo, 1);
    // A tap beside the leg still brings the first hint and the pick-up sound.
    EXPECT_EQ(sounds(m, "tool_pick_up.mp3"), 2u);
    EXPECT_EQ(level().hintNo, 1);

    play("tap 620 340\n");
    EXPECT_EQ(level().stepNo, 2);
    EXPECT_EQ(sounds(m, "tool_pick_up.mp3"), 3u);
    EXPECT_EQ(level().hintNo, 1);
    play("wait 0.5\n");
    EXPECT_EQ(level().zoomLayerA->getScale(), level().POSAVG);
    // A second tap is a pick-up try of step 2, and the pen is still sliding in.
    play("tap 620 340\n");
    EXPECT_EQ(level().stepNo, 2);
}

TEST_F(Incision, AToolStillMovingCannotBePickedAndALiftedOneGoesBack) {
    play("wait 1.5\ntap 620 340\nwait 1.5\n");  // the pen is half-way in
    const std::size_t m = mark();
    play("down 247 507\nmove 300 300\nup 300 300\n");
    EXPECT_FALSE(level().isToolHeld);
    EXPECT_EQ(sounds(m, "tool_pick_up.mp3"), 0u);

    play("wait 1\ndown 247 507\nmove 300 300\n");
    EXPECT_TRUE(level().isToolHeld);
    EXPECT_EQ(level().penTool->getPosition(), (engine::Vec2{300, 300}));
    play("up 300 300\n");
    EXPECT_FALSE(level().isToolHeld);
    // During the 0.5 s put-back it cannot be taken again.
    play("frames 10\ndown 280 360\nmove 100 100\nup 100 100\n");
    EXPECT_EQ(sounds(m, "tool_pick_up.mp3"), 1u);
    play("frames 20\n");
    EXPECT_EQ(level().penTool->getPosition(), (engine::Vec2{247, 507}));
    // Dragging from an empty spot afterwards moves nothing.
    play("down 600 100\nmove 650 150\nup 650 150\n");
    EXPECT_EQ(level().penTool->getPosition(), (engine::Vec2{247, 507}));
}

TEST_F(Incision, TheChainCountsOneCheckpointPerMoveAndOnlyInOrder) {
    play(reach("# Step 2,"));
    FootTendonRepair& l = level();
    play("down 247 507\n" + penOn(4) + penOn(1) + penOn(1) + penOn(3));
    EXPECT_EQ(l.markBar->getPercentage(), 10.0f) << "only checkpoint 1";
    EXPECT_EQ(l.cutCheckpoint[1]->getTag(), 100);
    EXPECT_EQ(l.cutCheckpoint[3]->getTag(), 3);
    EXPECT_EQ(l.cutCheckpoint[4]->getTag(), 4);

    // Lifted in the middle: the passed checkpoints and the bar stay.
    play(penOn(2) + "up 0 0\nwait 0.6\ndown 247 507\n" + penOn(3));
    EXPECT_EQ(l.markBar->getPercentage(), 30.0f);
    for (int i = 4; i <= 10; ++i) play(penOn(i));
    EXPECT_EQ(l.markBar->getPercentage(), 100.0f);
    EXPECT_FALSE(l.isToolHeld);
    EXPECT_EQ(l.stepNo, 3);
}

TEST_F(Incision, RubbingEndsOnTheMoveAfterThePatchIsFullWhereverTheCottonIs) {
    play(reach("# Step 4,"));
    FootTendonRepair& l = level();
    play("down 308 405\nrub 555 397 84\n");
    EXPECT_EQ(l.liquidMark->getOpacity(), 252);
    play("move 555 397\nup 555 397\n");  // the 85th rub, then the finger is lifted
    EXPECT_EQ(l.liquidMark->getOpacity(), 255);
    EXPECT_EQ(l.stepNo, 4);
    play("wait 0.6\n");
    EXPECT_EQ(l.cottonPad->getPosition(), (engine::Vec2{308, 405}));
    play("down 308 405\nmove 100 600\n");  // far from the patch
    EXPECT_EQ(l.stepNo, 5);
    EXPECT_FALSE(l.isToolHeld);
}

// The cotton lies ready during the 3 s before step 4's entry: rubbed at once,
// step 4's entry never runs and step 5's comes at the time step 4's was due.
TEST_F(Incision, RubbingBeforeItsEntrySkipsTheEntry) {
    play(reach("# Step 3,"));
    const std::size_t m = mark();
    play("down 849 433\nmove 330 405\nup 330 405\n");
    play("wait 0.5\ndown 308 405\nrub 555 397 86\nup 555 397\n");
    EXPECT_EQ(level().stepNo, 5);
    play("wait 4\n");
    EXPECT_THAT(spoken(m), Not(Contains("Rub the cotton on leg")));
    // The drop lands 1 s after the bottle met the cotton; the entry was due 2 s
    // later and speaks after 1 s more.
    const double landed = timeOf(m, "sound play \"drop.mp3\"");
    EXPECT_NEAR(timeOf(m, "activity PlayTextToSpeech \"make incision") - landed, 3.0, 1e-9);
    EXPECT_EQ(level().hintNo, 4);
}

TEST_F(Incision, StepEightsTapWaitsForTheRightClampAndForItsEntry) {
    std::string clamp = reach("# Step 7,") + sectionAfterReach("# Step 7,");
    play(clamp);
    const std::size_t m = mark();
    play("wait 0.3\ntap 555 397\n");
    EXPECT_EQ(level().stepNo, 8);
    EXPECT_EQ(sounds(m, "tool_pick_up.mp3"), 0u);

    // The clamp has stopped, but step 8's entry has not run yet: the tap waits for
    // it too, so that step 8's text is spoken and its hint shown.
    play("wait 0.4\ntap 555 397\n");
    EXPECT_EQ(level().stepNo, 8);
    EXPECT_EQ(sounds(m, "tool_pick_up.mp3"), 0u);
    play("wait 0.5\n");
    EXPECT_THAT(spoken(m), Contains("tap to open the insition"));
    EXPECT_EQ(level().hintNo, 6);
    EXPECT_EQ(level().hintOverlay->getHandPicture()->getPosition(), (engine::Vec2{558, 435}));
    play("tap 555 397\n");
    EXPECT_EQ(level().stepNo, 9);
    EXPECT_EQ(sounds(m, "tool_pick_up.mp3"), 1u);
    // The second tap waits for the clamp as well.
    play("wait 0.6\ntap 555 397\n");
    EXPECT_EQ(level().stepNo, 10);
}

TEST_F(Incision, StepNineShowsTheHandAgainAndSaysNothing) {
    const std::string upToTap = reach("# Step 8,");
    play(upToTap);
    const std::size_t m = mark();
    play(sectionAfterReach("# Step 8,") + "wait 1\n");
    FootTendonRepair& l = level();
    EXPECT_EQ(l.stepNo, 9);
    EXPECT_EQ(l.hintNo, 0);
    EXPECT_EQ(l.hintPicture->getScale(), 0.0f);
    EXPECT_EQ(l.hintOverlay->getHandPicture()->getPosition(), (engine::Vec2{558, 435}));
    EXPECT_TRUE(spoken(m).empty());
    EXPECT_EQ(l.legCut->getOpacity(), 255);
    EXPECT_EQ(l.legPicture->getOpacity(), 0);
    EXPECT_EQ(l.woundBar->getOpacity(), 0);
}

TEST_F(Incision, TheExitPopupMutesEveryHandler) {
    play("wait 1.5\nkey back\n");
    ASSERT_TRUE(isExitShow);
    const std::size_t m = mark();
    const int ends = level().touchEndCount;
    play("tap 620 340\n");
    EXPECT_EQ(level().stepNo, 1);
    EXPECT_EQ(level().touchEndCount, ends) << "touch ends are not counted";
    EXPECT_EQ(countStarting(m, "log \"Vec2(POSX"), 0u) << "nor logged";

    start();
    play(reach("# Step 2,") + "down 247 507\nmove 300 300\nkey back\n");
    ASSERT_TRUE(isExitShow);
    const std::size_t held = mark();
    const int endsHeld = level().touchEndCount;
    play("move 390.5 587\nup 390.5 587\nwait 1\ndown 247 507\n");
    FootTendonRepair& l = level();
    EXPECT_EQ(l.penTool->getPosition(), (engine::Vec2{300, 300})) << "no move, no put-back";
    EXPECT_EQ(l.markBar->getPercentage(), 0.0f);
    EXPECT_TRUE(l.isToolHeld) << "the touch end was not handled";
    EXPECT_EQ(l.touchEndCount, endsHeld);
    EXPECT_EQ(countStarting(held, "log \"Vec2(POSX"), 0u);
    EXPECT_EQ(sounds(held, "tool_pick_up.mp3"), 0u);
}
