// Picking up, the busy lock, the zoom point, the put-back, the shrunk tools that
// are never picked, the exit popup's muting and the clock that leaves with the
// level, played through the real level.
#include <gmock/gmock.h>

#include "app/globals.h"
#include "level2_support.h"

using namespace level2test;
using engine::Picture;
using engine::Vec2;

namespace {
double timeOf(const std::string& line) { return std::stod(line); }
}  // namespace

class Touch : public Level2Test {};

TEST_F(Touch, OnlyThePluckerSlidesInAtTheBuild) {
    L2_Nail_Injury& l = level();
    EXPECT_GT(l.mainTool[1]->getNumberOfRunningActions(), 0);
    for (int i = 2; i <= L2_Nail_Injury::kMainTools; ++i) {
        EXPECT_EQ(l.mainTool[i]->getPosition(), Vec2(1500, 300)) << "main tool " << i;
        EXPECT_EQ(l.mainTool[i]->getNumberOfRunningActions(), 0) << "main tool " << i;
    }
    for (int i = 1; i <= L2_Nail_Injury::kZoomTools; ++i)
        EXPECT_EQ(l.zoomTool[i]->getPosition(), Vec2(1500, l.zoomRestPos[i].y)) << "zoom tool " << i;
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(l.creamSpot[i]->getRotation(), i == 5 ? 80.0f : 0.0f) << "spot " << i;
    EXPECT_EQ(l.tipMarker->getLocalZOrder(), -1) << "behind the background, never seen";
    play("wait 0.6\n");
    EXPECT_EQ(l.mainTool[1]->getPosition(), Vec2(800, 300));
}

// After a piece is taken the plucker rests over the plate; the lift that follows
// does not send it back, and a later put-back returns it there, not to its rest.
TEST_F(Touch, APutBackReturnsToolToWhereItWasPickedAndLocksPicking) {
    play(reach("# Main step 1:"));
    L2_Nail_Injury& l = level();
    play("down 800 300\nmove 499 462\nup 499 462\nwait 0.6\n");
    EXPECT_EQ(l.glassCount, 1);
    EXPECT_EQ(l.mainTool[1]->getPosition(), Vec2(800, 220));

    play("down 800 220\nmove 200 100\nup 200 100\n");
    EXPECT_FALSE(l.isToolHeld);
    EXPECT_EQ(l.heldToolNo, 0);
    EXPECT_TRUE(l.isBusy());
    const std::size_t m = mark();
    play("down 200 100\nup 200 100\n");  // the plucker is on its way back: nothing under the finger anyway
    play("wait 0.2\ndown 800 220\n");
    EXPECT_FALSE(l.isToolHeld) << "picking is locked for 0.5 s after a put-back";
    EXPECT_EQ(pops(m), 0u);
    play("up 800 220\nwait 0.3\ndown 800 220\n");
    EXPECT_TRUE(l.isToolHeld);
    EXPECT_EQ(l.mainTool[1]->getPosition(), Vec2(800, 220));
}

TEST_F(Touch, NothingCanBePickedDuringTheWaitingClock) {
    play(reach("# Main step 5:"));
    L2_Nail_Injury& l = level();
    const std::size_t m = mark();
    play("down 800 300\nmove 537 376\nup 537 376\n");
    // The move ran two frames before the clock's present reading.
    const double bandageHit = static_cast<double>(host_->clockFrames() - 2) / 60.0;

    // The clock sound runs from 1.5 s to 21.5 s after the hit, looped.
    play("wait 22.6\n");
    std::string play1;
    for (const auto& line : since(m, "sound"))
        if (line.find("\"7.Time clock.mp3\"") != std::string::npos) play1 = line;
    ASSERT_FALSE(play1.empty());
    EXPECT_NE(play1.find(" loop"), std::string::npos);
    EXPECT_NEAR(timeOf(play1) - bandageHit, 1.5, 0.02);
    bool stopped = false;
    for (const auto& line : since(m, "sound"))
        if (line.find("stop id=" + std::to_string(l.clockSndId)) != std::string::npos) {
            stopped = true;
            EXPECT_NEAR(timeOf(line) - bandageHit, 21.5, 0.02);
        }
    EXPECT_TRUE(stopped);
    EXPECT_EQ(l.mainToolNo, 6);
    EXPECT_EQ(l.mainTool[6]->getPosition(), Vec2(800, 300));
    EXPECT_EQ(l.woundMark->getScale(), 0.0f);

    // The cream tube is in place, yet locked until 25 s after the hit.
    const std::size_t locked = mark();
    play("wait 2.2\ndown 800 300\nup 800 300\n");
    EXPECT_EQ(pops(locked), 0u);
    play("wait 0.2\ndown 800 300\n");
    EXPECT_TRUE(l.isToolHeld);
    EXPECT_EQ(l.heldToolNo, 6);
}

// Zoom tools are children of the level, yet tested against the zoom point, which
// lies 10 above the finger.
TEST_F(Touch, AZoomToolIsPickedThroughTheZoomPoint) {
    play(reach("# Zoom step 1:"));
    L2_Nail_Injury& l = level();
    ASSERT_TRUE(l.isZoomOpen());
    const engine::Rect box = l.zoomTool[1]->getBoundingBox();
    ASSERT_EQ(box.getMinY(), 217.0f);
    ASSERT_EQ(box.getMaxY(), 317.0f);
    const std::size_t m = mark();
    play("down 914 312\n");  // inside its box, but the zoom point is above it
    EXPECT_FALSE(l.isToolHeld);
    EXPECT_EQ(pops(m), 0u);
    play("up 914 312\n");
    play("wait 0.6\ndown 914 210\n");  // below its box, the zoom point inside
    EXPECT_TRUE(l.isToolHeld);
    EXPECT_EQ(l.heldToolNo, 1);
    // Dragged, it is drawn 10 above the finger.
    play("move 200 100\n");
    EXPECT_EQ(l.zoomTool[1]->getPosition(), Vec2(200, 110));
}

TEST_F(Touch, NoZoomToolIsOnScreenBeforeZoomStepOneStarts) {
    std::string rest;
    play(reach("# Main step 7:", &rest));
    L2_Nail_Injury& l = level();
    // The six bandages of the section, without the wait that follows the last.
    play(rest.substr(0, rest.find("\n# Zoom step 1")));
    play("wait 1.95\n");  // the zoom layer is open, its callback just ran
    ASSERT_TRUE(l.isZoomOpen());
    for (int i = 1; i <= L2_Nail_Injury::kZoomTools; ++i) EXPECT_GT(l.zoomTool[i]->getPositionX(), 1024) << i;
    const std::size_t m = mark();
    play("down 914 257\nup 914 257\n");
    EXPECT_EQ(pops(m), 0u);
}

// The pad dragged under its bottle's number goes back to its place alone, the
// rub goes on from where it stopped, and the ready pad answers during a lock.
TEST_F(Touch, TheCottonPadGoesBackAndTheRubGoesOn) {
    play(reach("# Zoom step 4:"));
    L2_Nail_Injury& l = level();
    engine::Picture* bottle = l.zoomTool[4];
    play("down 913 335\nmove 520 251\nup 520 251\nwait 1\n");
    EXPECT_EQ(l.cottonPad->getOpacity(), 250) << "not ready before 1.1 s";
    const std::size_t m = mark();
    play("down 520 241\nup 520 241\n");
    EXPECT_EQ(pops(m), 0u);
    play("wait 0.1\n");
    ASSERT_EQ(l.cottonPad->getOpacity(), 255);

    // Picked while the bottle still leaves, and lifted before it is gone.
    play("down 520 241\nrub 391 500 10\nup 391 500\n");
    EXPECT_EQ(l.thumbLiquid->getOpacity(), 245);
    EXPECT_EQ(l.rash[1]->getOpacity(), 245) << "the first rash fades with the liquid";
    EXPECT_TRUE(l.isBusy());
    play("wait 0.4\n");
    ASSERT_TRUE(l.isBusy());
    const Vec2 padNow = l.cottonPad->getPosition();
    play("down " + at({padNow.x, padNow.y - 10}) + "\n");  // the ready pad answers despite the lock
    EXPECT_TRUE(l.isToolHeld);
    EXPECT_EQ(l.heldToolNo, 4) << "the bottle's number, kept in cottonToolNo";
    play("up " + at({padNow.x, padNow.y - 10}) + "\nwait 0.6\n");
    EXPECT_EQ(l.cottonPad->getPosition(), Vec2(520, 251));
    // Mend: the bottle is not stopped on its way out and left full size on the toe.
    play("wait 1\n");
    EXPECT_EQ(bottle->getScale(), 0.0f);
    EXPECT_EQ(bottle->getPositionX(), 1500.0f);

    play("down 520 241\nrub 391 500 10\n");
    EXPECT_EQ(l.thumbLiquid->getOpacity(), 235);
}

TEST_F(Touch, ALiftedNewNailToolBringsItsNailBackAndTheCreamToolComesAlone) {
    play(reach("# Zoom step 16:"));
    L2_Nail_Injury& l = level();
    play("down 894 351\nmove 200 100\nup 200 100\nwait 0.6\n");
    EXPECT_EQ(l.zoomTool[16]->getPosition(), Vec2(894, 361));
    EXPECT_EQ(l.newNail[2]->getPosition(), Vec2(1500, 217));

    std::string rest;
    play(reach("# Zoom step 17:", &rest));
    play("down 556 295\nmove 200 100\n");
    EXPECT_EQ(l.newNail[2]->getPosition(), Vec2(120, 20)) << "80 left and 90 below the zoom point";
    play("up 200 100\nwait 0.6\n");
    EXPECT_EQ(l.zoomTool[17]->getPosition(), Vec2(556, 305));
    EXPECT_EQ(l.newNail[2]->getPosition(), Vec2(477, 217));
    EXPECT_EQ(l.newNail[1]->getPosition(), Vec2(360, 611)) << "the first nail stays on its toe";
}

TEST_F(Touch, TheOpenExitPopupMutesAllThreeHandlers) {
    play(reach("# Main step 1:"));
    L2_Nail_Injury& l = level();
    play("down 800 300\nkey back\nwait 0.5\n");
    ASSERT_TRUE(isExitShow);
    ASSERT_TRUE(l.isToolHeld);
    const int ends = l.touchEndCount;
    play("move 499 462\nup 499 462\n");
    EXPECT_EQ(l.glassCount, 0) << "moved";
    EXPECT_TRUE(l.isToolHeld) << "ended: no put-back";
    EXPECT_EQ(l.touchEndCount, ends);
    EXPECT_EQ(l.mainTool[1]->getNumberOfRunningActions(), 0);
    l.isToolHeld = false;
    l.heldToolNo = 0;
    const std::size_t m = mark();
    play("down 800 300\n");
    EXPECT_FALSE(l.isToolHeld) << "began";
    EXPECT_EQ(pops(m), 0u);
}

namespace {

// The playthrough with `gesture` played just before the first `line` of the
// section whose comment starts with `header`.
std::string withGesture(std::string_view header, std::string_view line, std::string_view gesture) {
    std::string all = playthrough();
    const std::size_t section = leveltest::sectionStart(all, header);
    const std::size_t before = all.find("\n" + std::string(line) + "\n", section);
    EXPECT_NE(before, std::string::npos) << line;
    if (section == std::string::npos || before == std::string::npos) return {};
    all.insert(before + 1, gesture);
    return all;
}

// The green pad taken and lifted away from its targets once its bottle has
// shrunk: the put-back sends the shrunk bottle to where the pad was picked.
constexpr const char* kPadLifted = "down 520 241\nmove 300 100\nup 300 100\nwait 0.6\n";
// A tap on the white bandage tool of zoom step 9, shrunk where it landed: the
// zoom point of this level point is the tool's own point.
constexpr const char* kTapOnBandageTool = "tap 336 559\nwait 0.6\n";

}  // namespace

// Several tools stay at scale 0 where a touch can land: each has an empty box
// at its point, and none of them is picked there. A box flat in one axis only is
// as empty, so a tool with just one axis at 0 is passed over too.
TEST_F(Touch, AShrunkToolIsNeverPicked) {
    struct Case {
        const char* name;
        std::string script;
        bool zoom;
        int tool;
        Vec2 touch;  // a level point; in the zoom view its zoom point is 10 higher
        Vec2 scale{0, 0};  // given to the tool before the touch; both at 0 as the level leaves it
    };
    const Case cases[] = {
        {"the white bandage tool in zoom step 11", reach("# Zoom step 11:"), true, 9, {336, 559}},
        {"bottle 4 at the pad's place in zoom step 11",
         leveltest::throughFirstWait(withGesture("# Zoom step 4:", "down 520 241", kPadLifted), "# Zoom step 11:"),
         true, 4, {520, 241}},
        {"the round bandage at its rest after the level end", playthrough(), false, 7, {800, 300}},
        {"the white bandage tool in zoom step 11, only its height at 0", reach("# Zoom step 11:"), true, 9,
         {336, 559}, {1, 0}},
        {"the round bandage at its rest after the level end, only its width at 0", playthrough(), false, 7,
         {800, 300}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        play(c.script);
        L2_Nail_Injury& l = level();
        ASSERT_EQ(l.isZoomOpen(), c.zoom);
        ASSERT_FALSE(l.isBusy());
        Picture* tool = c.zoom ? l.zoomTool[c.tool] : l.mainTool[c.tool];
        ASSERT_EQ(tool->getScale(), 0.0f);
        tool->setScaleX(c.scale.x);
        tool->setScaleY(c.scale.y);
        ASSERT_TRUE(tool->getBoundingBox().containsPoint(c.zoom ? c.touch + Vec2{0, 10} : c.touch));
        const int held = l.heldToolNo;
        const std::size_t m = mark();
        play("down " + at(c.touch) + "\n");
        EXPECT_EQ(pops(m), 0u);
        EXPECT_FALSE(l.isToolHeld);
        EXPECT_EQ(l.heldToolNo, held);
    }
}

// The same touches in whole runs: the big toe's rashes still clear, the second
// toe's liquid is still rubbed away, and the level ends as it always does.
TEST_F(Touch, TouchesOnShrunkToolsLeaveTheLevelPlayableToItsEnd) {
    struct Case {
        const char* name;
        std::string script;
    };
    const Case cases[] = {
        {"a tap on the white bandage tool between zoom step 11's bottle and its pad",
         withGesture("# Zoom step 11:", "down 520 241", kTapOnBandageTool)},
        {"the pad lifted in zoom step 4 after its bottle shrank",
         withGesture("# Zoom step 4:", "down 520 241", kPadLifted)},
        {"the pad lifted in zoom step 11 after its bottle shrank",
         withGesture("# Zoom step 11:", "down 520 241", kPadLifted)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        play(c.script);
        L2_Nail_Injury& l = level();
        EXPECT_EQ(spoken().size(), 27u);
        EXPECT_EQ(l.zoomToolNo, 20);
        EXPECT_EQ(l.rashCount, 2);
        for (Picture* cleared : {l.rash[2], l.rash[3], l.fingerLiquid}) EXPECT_EQ(cleared->getScale(), 0.0f);
        EXPECT_TRUE(l.settingPanel->isCompletePopupOpen());
    }
}

// The clock's loop starts from the end of an action, 1.5 s after the bandage's
// hit: a yes tapped shortly before leaves the level running into it during the
// fade, and the loop must not follow the player to the level select.
TEST_F(Touch, TheClockStartedDuringTheExitFadeStopsWithTheLevel) {
    play(reach("# Main step 5:"));
    L2_Nail_Injury& l = level();
    play("down 800 300\nmove 537 376\nup 537 376\n");  // the hit was the move
    const std::size_t m = mark();
    tapExitYesAfter(1.15);
    while (sounds(m, "7.Time clock.mp3") == 0 && engine::Director::get().isFading()) play("frames 1\n");
    ASSERT_TRUE(engine::Director::get().isFading()) << "the clock starts while the level fades out";
    const unsigned clock = l.clockSndId;
    play("wait 1\n");
    EXPECT_EQ(countOf(m, "scene LevelScreen"), 1u);
    EXPECT_EQ(loopsPlaying(), 0u);
    expectTimes(m, "sound stop id=" + std::to_string(clock), 1);
}
