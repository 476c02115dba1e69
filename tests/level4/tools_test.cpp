// The tool steps that finish by themselves once the tool meets its target: how
// long each one runs before the next step starts, and where it leaves things.
#include <gmock/gmock.h>

#include "level4_support.h"

using engine::Vec2;
using namespace level4test;

namespace {

// The section's touches up to its drop: "down ..." and the "move ..." that meets the target.
std::string dropOf(int step) {
    const std::string upTo = reachStep(step);
    const std::string rest = playthrough().substr(upTo.size());
    const std::size_t up = rest.find("\nup ");
    return rest.substr(0, up + 1);
}

}  // namespace

class Tools : public Level4Test {};

TEST_F(Tools, EachAutomaticSequenceRunsItsTimeAndThenStartsTheNextStep) {
    struct Case {
        int step;
        int frames;  // from the drop to the next step's start
    };
    // Saw 0.5 + 0.5 s; tweezers 0.5 + 1.0 s; drills 0.5 + four 1.0 s strokes; screw 0.5 + 0.5 s.
    const Case cases[] = {{4, 60}, {5, 90}, {6, 60}, {7, 90}, {8, 270}, {9, 270}, {10, 270}, {11, 270}, {12, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        start();
        play(reachStep(c.step) + dropOf(c.step));
        HammerToeFootSurgery& l = level();
        EXPECT_FALSE(l.isToolHeld) << "the drop lets go of the tool";
        play("up 0 0\nframes " + std::to_string(c.frames - 2) + "\n");
        EXPECT_EQ(l.stepNo, c.step);
        play("frames 1\n");
        EXPECT_EQ(l.stepNo, c.step + 1);
    }
}

TEST_F(Tools, TheSawAndTheTweezersTakeEachBonesEndAway) {
    play(before(5) + "wait 1.05\n");  // step 5 has just started; the saw's slide-out still waits
    HammerToeFootSurgery& l = level();
    ASSERT_EQ(l.stepNo, 5);
    EXPECT_EQ(l.sawTool->getPosition(), Vec2(559, 621)) << "the saw stays at the end of its stroke";
    EXPECT_EQ(l.upperPiece->getLocalZOrder(), 1);
    EXPECT_EQ(l.upperCutLine->getOpacity(), 0);

    play("wait 3\n");
    EXPECT_NEAR(l.upperPiece->getPositionY(), 558, 0.01) << "dropped by 10 after the cut";
    EXPECT_EQ(l.sawTool->getPosition(), Vec2(1455, 295)) << "step 5 parked the saw again";
    play(dropOf(5));
    const Vec2 tip = l.tipMarker->getPosition();
    EXPECT_EQ(l.upperPiece->getPosition(), tip) << "the piece is taken at the tip";
    play("up 0 0\nwait 2\n");
    EXPECT_NEAR(l.upperPiece->getPositionX(), tip.x + 1024, 0.01);
    EXPECT_NEAR(l.tweezersTool->getPositionX(), tip.x + 182 + 1024, 0.01) << "the tweezers leave with it";
}

TEST_F(Tools, DrillsEndBackAtTheirStartInFullAndTheCreamFillsItsBar) {
    play(before(9) + "wait 4.6\n");  // step 9 has just started; its slide-out still waits
    HammerToeFootSurgery& l = level();
    ASSERT_EQ(l.stepNo, 9);
    EXPECT_EQ(l.holeToolUpper->getPosition(), Vec2(279, 537));
    EXPECT_EQ(l.holeToolUpper->getPercentage(), 100.0f);

    start();
    play(reachStep(16) + dropOf(16));
    HammerToeFootSurgery& c = level();
    EXPECT_EQ(c.stepNo, 17) << "set at the drop, so the start at the end of the strokes is step 17's";
    const std::size_t m = mark();
    play("up 0 0\nwait 1.6\n");
    EXPECT_EQ(c.creamBar->getPercentage(), 100.0f);
    EXPECT_EQ(c.creamTool->getPosition(), Vec2(638, 664));
    EXPECT_EQ(sounds(m, "pipe.mp3"), 1u);
}
