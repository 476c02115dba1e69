// The build's starting state, the start of each step as the playthrough reaches
// it, and the rules that end the steps: the skin-cut chain, the hole widened by
// its second drill, the stitch throttle, the joined bone's wait and the card.
#include <gmock/gmock.h>

#include "level4_support.h"
#include "overlays/Hint.h"

using engine::Vec2;
using namespace level4test;

namespace {

constexpr Vec2 kRest{755, 295};
constexpr Vec2 kParking{1455, 295};
constexpr Vec2 kScalpelTip{246, 25};

// The finger that puts the scalpel's tip on a point.
std::string scalpelAt(Vec2 tip) { return "move " + at(tip - kScalpelTip) + "\n"; }

}  // namespace

class Steps : public Level4Test {};

TEST_F(Steps, TheBuildLeavesEveryToolParkedAndTheCloseUpClosed) {
    HammerToeFootSurgery& l = level();
    EXPECT_EQ(l.POSX, 1.0f);
    EXPECT_EQ(l.POSAVG, 1.0f);
    EXPECT_EQ(l.stepNo, 1);
    for (int step = 1; step <= HammerToeFootSurgery::kLastStep; ++step)
        if (engine::Node* tool = l.toolOf(step)) {
            EXPECT_EQ(tool->getPosition(), kParking) << "tool of step " << step;
        }
    EXPECT_TRUE(l.tweezersTool->isFlippedX());
    for (engine::ProgressBar* bar : {l.holeToolUpper, l.holeToolLower, l.drillToolUpper, l.drillToolLower, l.screwTool})
        EXPECT_EQ(bar->getPercentage(), 100.0f);
    EXPECT_EQ(l.cutBar->getPercentage(), 0.0f);
    EXPECT_EQ(l.creamBar->getPercentage(), 0.0f);
    for (int i = 1; i <= HammerToeFootSurgery::kCutPoints; ++i) {
        EXPECT_EQ(l.cutDot[i]->getTag(), i);
        EXPECT_FALSE(l.cutDot[i]->isVisible());
    }
    EXPECT_EQ(l.zoomLayer->getScale(), 0.0f);
    EXPECT_EQ(l.zoomLayer->getLocalZOrder(), 5);
    EXPECT_EQ(l.laterCard->getLocalZOrder(), 50);
    EXPECT_EQ(l.fixedUpperBone->getRotation(), -50.0f);
    EXPECT_EQ(l.fixedUpperBone->getOpacity(), 0);
    // The stitch's top layer sits at its centre.
    EXPECT_EQ(l.stitchTop[3]->getPosition(), Vec2(15, 6));

    // Sixteen texts, and nothing at any other index.
    int filled = 0;
    for (const std::string& text : l.strInstruction) filled += text.empty() ? 0 : 1;
    EXPECT_EQ(filled, 16);
    EXPECT_EQ(l.strInstruction[41], "Remove the Cut part of upper bone");
    EXPECT_EQ(l.strInstruction[6], "");

    // The hint picture stays away through step 1.
    play("wait 5\n");
    EXPECT_EQ(l.hintPicture->getScale(), 0.0f);
    EXPECT_EQ(l.hintPicture->getPosition(), Vec2(100, 230));
    EXPECT_EQ(l.hintPicture->getLocalZOrder(), 10);
    EXPECT_EQ(l.hintOverlay->getHandPicture()->getPosition(), Vec2(283, 274)) << "the hand presses on the toe";
}

// Section by section through the playthrough: at each step's first touch the
// step is on, its tool rests idle, and its hint picture (none in 13 and 14) shows.
TEST_F(Steps, EachStepStartsWithItsToolAtRestAndItsHintPicture) {
    const int hints[] = {0, 0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0, 11, 12, 13};
    HammerToeFootSurgery& l = level();
    std::size_t played = 0;
    for (int step = 1; step <= 17; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const std::string upTo = reachStep(step);
        play(upTo.substr(played));
        played = upTo.size();
        EXPECT_EQ(l.stepNo, step);
        if (engine::Node* tool = l.toolOf(step)) {
            EXPECT_EQ(tool->getPosition(), kRest);
            EXPECT_EQ(tool->getNumberOfRunningActions(), 0);
        }
        EXPECT_EQ(l.hintNo, hints[step]);
        if (hints[step] > 0) {
            EXPECT_EQ(l.hintPicture->getFile(), "HTFS_Hint_" + std::to_string(hints[step]) + ".png");
            EXPECT_EQ(l.hintPicture->getScale(), 1.0f);
        } else {
            EXPECT_EQ(l.hintPicture->getScale(), 0.0f);
        }
    }
}

TEST_F(Steps, TheSkinCutCountsItsCheckpointsOnlyInOrderAndOncePerMove) {
    play(reachStep(2) + "down " + at(kRest) + "\n");
    HammerToeFootSurgery& l = level();
    ASSERT_TRUE(l.isToolHeld);
    const auto cut = [&l] {
        int n = 0;
        for (int i = 1; i <= HammerToeFootSurgery::kCutPoints; ++i) n += l.cutDot[i]->getTag() == 100 ? 1 : 0;
        return n;
    };
    const std::size_t m = mark();
    // Touches checkpoint 3 (and 4) but not 2.
    const Vec2 onlyThird = l.cutPoint[3] + Vec2(-10, -5);
    play(scalpelAt(onlyThird));
    EXPECT_EQ(cut(), 0) << "checkpoint 3 before 1";
    EXPECT_EQ(l.scalpelTool->getPosition(), onlyThird - kScalpelTip) << "the tool is under the finger";
    // Between checkpoints 1 and 2 the tip touches both: one move cuts one.
    const Vec2 between = (l.cutPoint[1] + l.cutPoint[2]) * 0.5f;
    play(scalpelAt(between));
    EXPECT_EQ(cut(), 1);
    EXPECT_EQ(l.cutDot[1]->getTag(), 100);
    EXPECT_FALSE(l.cutDot[1]->isVisible()) << "a cut checkpoint stays hidden";
    play(scalpelAt(onlyThird));
    EXPECT_EQ(cut(), 1) << "checkpoint 3 before 2";
    play(scalpelAt(between) + scalpelAt(between) + scalpelAt(l.cutPoint[1]));
    EXPECT_EQ(cut(), 2) << "checkpoint 2 counts once, 1 again not at all";
    EXPECT_EQ(l.cutBar->getPercentage(), 40.0f);
    EXPECT_EQ(sounds(m, "nail_cut.mp3"), 2u);

    // Let go half-way: the tool goes back, the chain and the bar stay.
    play("up 0 0\nwait 0.6\n");
    EXPECT_EQ(l.scalpelTool->getPosition(), kRest);
    EXPECT_EQ(l.cutBar->getPercentage(), 40.0f);
    play("down " + at(kRest) + "\n" + scalpelAt(l.cutPoint[3]) + scalpelAt(l.cutPoint[4]));
    EXPECT_EQ(l.cutBar->getPercentage(), 80.0f);
    EXPECT_EQ(l.stepNo, 2);

    // The fifth ends the step in its own move, before the finger is lifted.
    play(scalpelAt(l.cutPoint[5]));
    EXPECT_EQ(l.stepNo, 3);
    EXPECT_FALSE(l.isToolHeld);
    EXPECT_EQ(l.cutBar->getPercentage(), 0.0f);
    EXPECT_EQ(l.cutWound->getOpacity(), 255);
    EXPECT_EQ(l.cutLine->getOpacity(), 0);
    const Vec2 left = l.scalpelTool->getPosition();
    play("move 0 0\nup 0 0\nwait 2\n");
    EXPECT_FLOAT_EQ(l.scalpelTool->getPositionX(), left.x + 1500) << "step 3 slides it away from where it was left";
    EXPECT_FLOAT_EQ(l.scalpelTool->getPositionY(), left.y);
    EXPECT_EQ(l.hintOverlay->getHandPicture()->getPosition(), l.cutWound->getPosition());
}

// The first drilling pass shows a hole at its build scale, the second at 1.5,
// and the screw is tested against that larger box.
TEST_F(Steps, TheSecondDrillWidensTheHoleThatTheScrewMeets) {
    HammerToeFootSurgery& l = level();
    play(reachStep(9));
    EXPECT_TRUE(l.upperHole->isVisible());
    EXPECT_EQ(l.upperHole->getScale(), 1.0f);
    EXPECT_EQ(l.holeToolUpper->getPercentage(), 100.0f);
    play(reachStep(12).substr(reachStep(9).size()));
    EXPECT_EQ(l.upperHole->getScale(), 1.5f);
    EXPECT_EQ(l.lowerHole->getScale(), 1.5f);

    // Left of the hole by more than its build size reaches, within the wider one.
    const Vec2 hole = l.upperHole->getPosition();
    const Vec2 screw = {hole.x - 15 - 40 - 5, hole.y};
    play("down " + at(kRest) + "\nmove " + at(screw) + "\n");
    EXPECT_FALSE(l.isToolHeld) << "the screw met the widened hole";
    play("up " + at(screw) + "\nwait 1.1\n");
    EXPECT_EQ(l.stepNo, 13);
    EXPECT_EQ(l.screwTool->getPercentage(), 0.0f);
    EXPECT_EQ(l.halfScrew->getOpacity(), 255);
}

TEST_F(Steps, StitchesComeInAnyOrderAtMostOneInAFifthOfASecond) {
    play(reachStep(15) + "down " + at(kRest) + "\n");
    HammerToeFootSurgery& l = level();
    const Vec2 onlySixth{343, 343}, onlyFirst{515, 515};
    play("move " + at(onlySixth) + "\n");
    EXPECT_TRUE(l.stitch[6]->isVisible());
    EXPECT_TRUE(l.stitchTop[6]->isVisible());
    play("move " + at(onlyFirst) + "\n");
    EXPECT_FALSE(l.stitch[1]->isVisible()) << "the tool's 0.2 s wait still runs";
    play("frames 11\nmove " + at(onlyFirst) + "\n");
    EXPECT_TRUE(l.stitch[1]->isVisible());
    EXPECT_EQ(l.stepNo, 15);

    // Over all the places at once: one stitch per pass of the wait, until all six.
    const std::size_t m = mark();
    play("rub 430 430 60\n");
    EXPECT_EQ(sounds(m, "nail_cut.mp3"), 4u);
    EXPECT_TRUE(l.allStitched);
    EXPECT_EQ(l.stepNo, 16) << "the step ends on the move that makes the sixth";
    EXPECT_FALSE(l.isToolHeld);
}

// The joined bone answers only once the lone delay that step 13 gave it is over.
TEST_F(Steps, TheJoinedBoneWaitsOutItsDelayBeforeATapCounts) {
    play(before(13) + "wait 1.2\n");  // the screw's second; step 13 is 0.2 s old
    HammerToeFootSurgery& l = level();
    ASSERT_EQ(l.stepNo, 13);
    play("tap 200 600\nwait 0.1\n");
    EXPECT_EQ(l.stepNo, 13) << "a tap beside the lower bone";
    const std::size_t m = mark();
    play("tap 436 406\n");
    EXPECT_EQ(l.stepNo, 14);
    EXPECT_EQ(sounds(m, "pick-the-Taka.mp3"), 1u);
    play("wait 0.5\ntap 451 416\n");
    EXPECT_EQ(l.stepNo, 14) << "fixedBone still runs its delay";
    play("wait 1.2\n");
    EXPECT_TRUE(l.fixedBone->isVisible());
    EXPECT_FALSE(l.lowerBone->isVisible());
    EXPECT_FALSE(l.screwTool->isVisible());
    EXPECT_EQ(l.hintOverlay->getHandPicture()->getPosition(), l.fixedBone->getPosition());
    // The upper part of the joined bone counts as well.
    play("tap " + at(l.fixedUpperBone->getPosition()) + "\n");
    EXPECT_EQ(l.stepNo, 15);
    EXPECT_EQ(l.hintOverlay->getHandPicture()->getPosition(), Hint::kParkingPoint);
    // Step 15 starts under the card once it has grown, and speaks 1.5 s later.
    play("wait 0.55\n");
    EXPECT_EQ(l.laterCard->getScale(), 1.0f);
    EXPECT_EQ(l.zoomFoot->getFile(), "HTS_POP_FootFixed.png");
    play("wait 2.5\n");
    EXPECT_EQ(l.laterCard->getScale(), 0.0f);
    EXPECT_THAT(spoken(m), ::testing::ElementsAre("Stitch the wound")) << "step 14 speaks nothing";
}

// A quick second tap ends step 14 before its bone swap: the swap's hand hint
// would then press on through the rest of the level, so it is not shown.
TEST_F(Steps, ABoneSwapAfterStep14HasEndedShowsNoHandHint) {
    play(before(13) + "wait 2\ntap 436 406\nwait 0.6\ntap 451 416\n");
    HammerToeFootSurgery& l = level();
    ASSERT_EQ(l.stepNo, 15) << "the joined bone was idle before it showed";
    play("wait 1\n");
    EXPECT_TRUE(l.fixedBone->isVisible()) << "the swap itself still happens";
    EXPECT_EQ(l.hintOverlay->getHandPicture()->getPosition(), Hint::kParkingPoint);
    play("wait 2.5\n" + reachStep(16).substr(reachStep(15).size()));
    EXPECT_EQ(l.stepNo, 16) << "and the level goes on";
}
