// Picking up and putting back, the busy lock, the injury taps that open the
// stages, the sound throttle, the exit popup muting the level, tool numbers that
// name no tool, the shrunk tools that are never picked, and the loops that stop
// as the level leaves.
#include <gmock/gmock.h>

#include "app/globals.h"
#include "level3_support.h"
#include "levels/level3/Places.h"

using namespace level3test;
using engine::Vec2;

namespace {
// A free spot of the foot view: no target of any step lies here.
constexpr Vec2 kSpot{200, 100};
const std::string kAtSpot = at(kSpot);
const std::string kTool1 = at(level3::kFootRest[1]);
}  // namespace

class Touch : public Level3Test {};

TEST_F(Touch, AReleasedToolGoesBackToWhereItWasPickedAndLocksPickingForHalfASecond) {
    play(reach("# Foot step 1"));
    Ostrevane& l = level();
    std::size_t m = mark();
    play("down " + kTool1 + "\nmove " + kAtSpot + "\n");
    EXPECT_EQ(pops(m), 1u);
    EXPECT_EQ(l.footTool[1]->getPosition(), kSpot);
    play("up " + kAtSpot + "\n");
    EXPECT_FALSE(l.isToolHeld);
    EXPECT_EQ(l.heldToolNo, 0);

    m = mark();
    play("wait 0.3\ndown " + kTool1 + "\nup " + kTool1 + "\n");  // still locked
    EXPECT_EQ(pops(m), 0u);
    play("wait 0.3\n");
    EXPECT_EQ(l.footTool[1]->getPosition(), level3::kFootRest[1]);
    play("down " + kTool1 + "\n");
    EXPECT_EQ(pops(m), 1u);
    EXPECT_TRUE(l.isToolHeld);
}

TEST_F(Touch, AReleasedSprayStopsItsFlipAndShowsItsOwnPictureAgain) {
    play(reach("# Foot step 2"));
    Ostrevane& l = level();
    const std::string rest = at(level3::kFootRest[2]);
    play("down " + rest + "\nmove " + kAtSpot + "\n");
    EXPECT_EQ(l.footTool[2]->getFile(), "OV_Tool2_2.png");
    play("up " + kAtSpot + "\n");
    EXPECT_EQ(l.footTool[2]->getFile(), "OV_Tool2.png");
    play("wait 1\n");
    EXPECT_EQ(l.footTool[2]->getFile(), "OV_Tool2.png");
    EXPECT_EQ(l.footTool[2]->getPosition(), level3::kFootRest[2]);
}

TEST_F(Touch, ADragSoundPlaysOnEveryMoveButOnlyHitsRub) {
    play(reach("# Foot step 1"));
    Ostrevane& l = level();
    const std::size_t m = mark();
    // Beside the pus: the rubbing sound, throttled to one per second, and no rub.
    play("down " + kTool1 + "\nrub 300 300 90\n");
    EXPECT_EQ(plays(m, "1.Rub tool.mp3"), 2u);
    EXPECT_EQ(l.yellowPus[1]->getOpacity(), 255);
    play("rub 476 445 10\n");
    EXPECT_EQ(l.yellowPus[1]->getOpacity(), 235);
    // The throttle's reset stops the sound at the finger's lift.
    const std::size_t lifted = mark();
    play("up 476 445\n");
    EXPECT_EQ(countStarting(lifted, "sound stop id="), 1u);
}

TEST_F(Touch, TheExitPopupMutesAllThreeHandlers) {
    play(reach("# Foot step 1"));
    Ostrevane& l = level();
    play("down " + kTool1 + "\n");
    ASSERT_TRUE(l.isToolHeld);
    play("key back\n");
    ASSERT_TRUE(isExitShow);
    const std::size_t m = mark();
    const int endsBefore = l.touchEndCount;
    play("rub 476 445 20\nup 476 445\nwait 1\n");
    EXPECT_EQ(l.yellowPus[1]->getOpacity(), 255) << "moves ignored";
    EXPECT_TRUE(l.isToolHeld) << "no put-back";
    EXPECT_EQ(l.touchEndCount, endsBefore);
    EXPECT_EQ(countStarting(m, "log \"Vec2(POSX"), 0u);
    EXPECT_EQ(plays(m, "1.Rub tool.mp3"), 0u);

    isExitShow = false;  // as the popup's no button leaves it
    play("rub 476 445 2\n");
    EXPECT_EQ(l.yellowPus[1]->getOpacity(), 251);
}

TEST_F(Touch, AnInjuryTapIsTakenOnceAndAsSoonAsTheArrowIsDue) {
    // Right after the third dab of cream, before the arrow has shown.
    std::string script = reach("# Foot step 7");
    script += "down 929 303\nmove 692 478\nup 692 478\nwait 1.4\ndown 684 548\nmove 655 371\nup 655 371\n"
              "wait 1.4\ndown 652 440\nmove 585 268\nup 585 268\n";
    play(script);
    Ostrevane& l = level();
    EXPECT_EQ(l.arrHintNo, 1);
    EXPECT_FALSE(l.hintArrow->isVisible());
    const std::size_t m = mark();
    play("tap 434 550\ntap 434 550\nwait 1\n");
    EXPECT_EQ(pops(m), 1u);
    EXPECT_EQ(l.openView(), 1);
    EXPECT_THAT(spoken(m), ::testing::ElementsAre("draw the line"));
    EXPECT_EQ(l.zoomToolNo[1], 1);
    // The arrow that was still due shows nothing now.
    play("wait 1\n");
    EXPECT_FALSE(l.hintArrow->isVisible());
}

TEST_F(Touch, WhileALayerScalesInTheFootViewHandlesTouches) {
    play(reach("# Stage 1 opens") + "tap 434 550\nframes 3\n");
    Ostrevane& l = level();
    ASSERT_NE(l.zoomLayer[1]->getScale(), 1.0f);
    EXPECT_EQ(l.openView(), 0);
    const std::size_t m = mark();
    play("tap 455 490\n");  // where the pen will rest
    EXPECT_EQ(pops(m), 0u);
    EXPECT_FALSE(l.isToolHeld);
}

TEST_F(Touch, TheIceCubeCanBePickedAtOnceWhileTheArrowPointsAtItsFinger) {
    play(reach("# Foot step 8"));
    Ostrevane& l = level();
    EXPECT_EQ(l.openView(), 0);
    EXPECT_EQ(l.arrHintNo, 0);
    EXPECT_TRUE(l.hintArrow->isVisible());
    const Vec2 spot = level3::kArrowSpot[6];
    EXPECT_NEAR(l.hintArrow->getPositionY(), spot.y, 0.01);
    EXPECT_LE(l.hintArrow->getPositionX(), spot.x);
    EXPECT_GE(l.hintArrow->getPositionX(), spot.x - 40);
    play("down " + at(level3::kFootRest[8]) + "\n");
    EXPECT_TRUE(l.isToolHeld);
    EXPECT_EQ(l.heldToolNo, 8);
}

// A number that names no tool of the view is ignored, never used as an index.
TEST_F(Touch, ToolNumbersOutsideTheViewsTableAreIgnored) {
    play(reach("# Foot step 1"));
    Ostrevane& l = level();
    for (int n : {0, 9, 11, -1}) {
        l.isToolHeld = true;
        l.heldToolNo = n;
        play("move 476 445\nup 476 445\n");
        EXPECT_EQ(l.yellowPus[1]->getOpacity(), 255);
    }
    // A step start past the view's last tool starts nothing.
    l.mainToolNo = Ostrevane::kFootTools;
    const std::size_t m = mark();
    l.showNextTool();
    play("wait 1\n");
    EXPECT_EQ(l.mainToolNo, Ostrevane::kFootTools);
    EXPECT_THAT(spoken(m), ::testing::IsEmpty());
    EXPECT_THAT(host_->linesOf("error"), ::testing::IsEmpty());
}

// A bandage-type tool lands on its target and shrinks there, and its layer stays
// open a while after the step's lock: a touch on that point takes nothing. In
// stage 1 that is 0.8 s, at the ends of stages 2 to 4 a single frame.
TEST_F(Touch, AShrunkToolIsNeverPicked) {
    struct Case {
        const char* section;
        int stage;
        int tool;
    };
    const Case cases[] = {
        {"# Stage 1, step 10", 1, 10},
        {"# Stage 2, step 3", 2, 3},
        {"# Stage 3, step 2", 3, 2},
        {"# Stage 4, step 3", 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        start();
        play(reach(c.section) + section(c.section));
        Ostrevane& l = level();
        while (l.bgPicture->getNumberOfRunningActions() > 0) play("frames 1\n");  // the lock
        ASSERT_EQ(l.openView(), c.stage) << "the layer is still open";
        engine::Picture* tool = l.zoomTool[c.stage][c.tool];
        ASSERT_EQ(tool->getScale(), 0.0f);
        const Vec2 point = tool->getPosition();
        ASSERT_TRUE(tool->getBoundingBox().containsPoint(point));
        const std::size_t m = mark();
        play("down " + at(point) + "\n");
        EXPECT_EQ(pops(m), 0u);
        EXPECT_FALSE(l.isToolHeld);
    }
}

// A number that names no tool of the open view (held as the view changed under
// the finger) has nothing to put back, yet the lift ends the drag: later lifts
// leave the sound throttle alone.
TEST_F(Touch, ALiftWithANumberThatNamesNoToolEndsTheDrag) {
    play(reach("# Foot step 1"));
    Ostrevane& l = level();
    for (int n : {0, Ostrevane::kFootTools + 1, Ostrevane::kMaxStageTools + 1}) {
        SCOPED_TRACE(n);
        l.isToolHeld = true;
        l.heldToolNo = n;
        play("up " + kAtSpot + "\n");
        EXPECT_FALSE(l.isToolHeld);
        EXPECT_EQ(l.heldToolNo, 0);
        const std::size_t m = mark();
        play("tap " + kAtSpot + "\ntap " + kAtSpot + "\n");
        EXPECT_EQ(countStarting(m, "sound stop id="), 0u);
    }
}

// The level runs on through the exit popup's fade; a loop it starts then, the
// way its cutting steps start one, stops as the level leaves the screen. Each new
// loop lets go of the loops that ended before it, never of one still playing.
TEST_F(Touch, ALoopStartedDuringTheExitFadeStopsWithTheLevel) {
    struct Case {
        const char* name;
        std::vector<unsigned> (*startLoops)(Ostrevane&);
    };
    const Case cases[] = {
        {"one loop, as a cutting step starts it",
         [](Ostrevane& l) {
             l.throttledSound("nail_cut.mp3", true, 1.3);
             return std::vector<unsigned>{l.sndId};
         }},
        {"a loop still playing as the next starts, beside one that ended",
         [](Ostrevane& l) {
             const unsigned ended = l.playLooped("cut.mp3");
             engine::Director::get().audio().stopEffect(ended);
             const unsigned first = l.playLooped("nail_cut.mp3");
             return std::vector<unsigned>{first, l.playLooped("cut.mp3")};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        expectLoopsStartedInTheExitFadeToStop(c.startLoops);
    }
}
