// The steps' own rules through the host: what counts, in which order, when a
// step ends and when the next one starts, and the rules chosen where the level
// leaves them open.
#include <gmock/gmock.h>

#include "level5_support.h"
#include "overlays/setting_penal.h"

using ::testing::ElementsAre;
using namespace level5test;
using engine::Picture;
using engine::Vec2;
using Level = Fibular_Fracture;

namespace {

// Finger points that put each tip marker on its checkpoint.
const Vec2 kPenOn[] = {{}, {698, 232}, {610, 232}, {520, 232}, {430, 232},
                       {342, 232}, {281, 232}, {215, 232}, {126, 232}};
const Vec2 kTubeOn[] = {{}, {778, 412}, {690, 412}, {600, 412}, {510, 412},
                        {422, 412}, {331, 412}, {245, 412}, {156, 412}};
const Vec2 kHole[] = {{}, {514, 354}, {550, 352}, {585, 352}, {690, 351}, {725, 353}, {760, 353}};
const Vec2 kDriverOn[] = {{}, {394, 279}, {430, 277}, {465, 277}, {570, 276}, {605, 278}, {640, 278}};

std::string moveTo(Vec2 p) { return "move " + xy(p) + "\n"; }

}  // namespace

TEST_F(Level5Test, StepTwoBeginsTwoSecondsAfterTheBottleIsReleasedOverTheCotton) {
    play("wait 1.2\ndrag 855 422 571 370\n");
    const double released = now() - 1 / 60.0;
    EXPECT_EQ(level().spiritBottle->getOpacity(), 254) << "never picked again";
    const std::size_t m = mark();
    play("wait 2.1\n");
    EXPECT_NEAR(timeOf(m, "activity PlayTextToSpeech \"Rub the cotton on leg\""), released + 2.0, 0.02);
    EXPECT_EQ(level().cotton->getOpacity(), 255);
    EXPECT_EQ(sounds(m, "drop.mp3"), 1u);
}

TEST_F(Level5Test, RubbingClearsOnlyTheMarksUnderTheCottonAndEndsInTheLastClearingMove) {
    reachStep("# Step 2,");
    Level& l = level();
    play("down 571 370\nrub 312 369 127\n");
    EXPECT_EQ(l.rubMark[1]->getOpacity(), 1);
    EXPECT_EQ(l.rubMark[2]->getOpacity(), 255) << "a mark the cotton does not touch";
    play("rub 312 369 1\nrub 457 366 128\nrub 625 376 128\nrub 767 379 127\n");
    EXPECT_TRUE(l.isCottonHeld);
    play("rub 767 379 1\n");
    EXPECT_FALSE(l.isCottonHeld) << "ended in the move, before any release";
    EXPECT_EQ(l.rubMark[4]->getScale(), 0.0f);
    play("wait 0.6\n");
    EXPECT_EQ(l.toolNo, 2);
}

TEST_F(Level5Test, InjectionsInAnyOrderAndStepFourFiveAndAHalfSecondsAfterTheThird) {
    reachStep("# Step 3,");
    Level& l = level();
    const std::size_t m = mark();
    play("drag 794 408 955 505\nwait 4.7\n");  // mark 3
    play("drag 794 408 955 505\nwait 4.7\n");  // mark 3 again: played, counts nothing
    play("drag 794 408 391 505\nwait 4.7\n");  // mark 1
    EXPECT_EQ(sounds(m, "injection.mp3"), 3u);
    EXPECT_EQ(l.toolNo, 2);
    play("drag 794 408 643 506\n");  // mark 2, the last
    const double released = now() - 1 / 60.0;
    play("wait 4.55\n");
    EXPECT_EQ(l.syringe->getPosition(), (Vec2{794, 408}));
    EXPECT_EQ(l.syringe->getOpacity(), 255);
    const std::size_t before = mark();
    play("wait 1.1\n");
    EXPECT_EQ(l.toolNo, 3);
    EXPECT_NEAR(timeOf(before, "activity PlayTextToSpeech \"Draw on given dotted line\""), released + 5.5, 0.02);
}

namespace {

// Touches on the syringe after the third injection, while it is back at rest
// (4.5 to 5 s after the release) and while it leaves (5 to 5.5 s).
struct LateTouch {
    const char* name;
    const char* wait;   // from the release of the third injection to the touch
    bool onItsWayOut;  // the touch goes where the syringe is then, not to its rest
    const char* touch;  // after the down
};
const LateTouch kLateTouches[] = {
    {"tapped back at rest", "wait 4.55\n", false, "up 794 408\nwait 2.2\n"},
    // Held through its leave and the pen's arrival, then let go with its tip on mark 3.
    {"held through its leave", "wait 4.55\n", false, "wait 2\nmove 955 505\nup 955 505\nwait 0.3\n"},
    {"caught on its way out", "wait 5\nframes 1\n", true, "wait 1\nmove 600 300\nup 600 300\nwait 0.3\n"},
};

}  // namespace

// Its step is over: the syringe is never taken up again, so no touch can bring
// it back into the view over the pen, and the level plays on as usual.
TEST_F(Level5Test, TheSyringeIsNotTakenAgainOnceTheLastMarkIsInjected) {
    const std::vector<std::string> texts(std::begin(level().strInstruction) + 1,
                                         std::begin(level().strInstruction) + 16);
    for (const LateTouch& c : kLateTouches) {
        SCOPED_TRACE(c.name);
        start();
        std::string fromPen;
        reach("# Step 4,", &fromPen);
        play(reach("# Step 3,") + "drag 794 408 391 505\nwait 4.7\ndrag 794 408 643 506\nwait 4.7\n" +
             "drag 794 408 955 505\n" + c.wait);
        Level& l = level();
        const std::size_t m = mark();
        const Vec2 at = c.onItsWayOut ? l.syringe->getPosition() : Vec2{794, 408};
        ASSERT_LT(at.x, 900.0f) << "still in sight";
        play("down " + xy(at) + "\n" + c.touch);
        EXPECT_EQ(sounds(m, "tool_pick_up.mp3"), 0u);
        EXPECT_FALSE(l.isSyringeHeld);
        EXPECT_EQ(l.syringe->getPosition(), (Vec2{1989, 524})) << "gone for good";
        EXPECT_EQ(l.toolNo, 3);

        play(fromPen);
        EXPECT_EQ(sounds(0, "injection.mp3"), 3u);
        EXPECT_EQ(l.syringe->getPosition(), (Vec2{1989, 524}));
        EXPECT_THAT(spoken(), ::testing::ElementsAreArray(texts));
        EXPECT_TRUE(l.settingPanel->isCompletePopupOpen());
    }
}

TEST_F(Level5Test, ThePenGainsDotsOnlyInOrderAndOneAMoveAndKeepsThemOverAPutBack) {
    reachStep("# Step 4,");
    Level& l = level();
    play("down 794 408\n" + moveTo(kPenOn[3]));
    EXPECT_EQ(l.lineDot[3]->getOpacity(), 255) << "out of order";
    play(moveTo(kPenOn[1]) + moveTo(kPenOn[3]));
    EXPECT_EQ(l.lineDot[1]->getOpacity(), 100);
    EXPECT_EQ(l.lineDot[3]->getOpacity(), 255) << "the jump over dot 2 gains nothing";
    play(moveTo(kPenOn[2]) + "up " + xy(kPenOn[2]) + "\nwait 0.6\n");
    EXPECT_EQ(l.drawProgress, 24);
    EXPECT_EQ(l.dottedLineBar->getPercentage(), 76);
    EXPECT_EQ(l.drawnLineBar->getPercentage(), 24);
    EXPECT_EQ(l.pen->getPosition(), (Vec2{794, 408})) << "put back";
    play("down 794 408\n" + moveTo(kPenOn[3]));
    EXPECT_EQ(l.lineDot[3]->getOpacity(), 100) << "drawn dots stay drawn";
}

TEST_F(Level5Test, PickingTheScalpelAgainRestartsTheCounterButTheLastDotStillFillsTheCut) {
    reachStep("# Step 5,");
    Level& l = level();
    EXPECT_EQ(l.lineDot[1]->getOpacity(), 50) << "only the first dot is marked for the scalpel";
    EXPECT_EQ(l.lineDot[2]->getOpacity(), 100);
    play("down 794 408\n" + moveTo(kPenOn[1]) + moveTo(kPenOn[2]) + "up 0 0\n");
    EXPECT_EQ(l.drawProgress, 24);
    play("down " + xy(kPenOn[2]) + "\n");  // on the scalpel, where it was left
    EXPECT_EQ(l.drawProgress, 0);
    play(moveTo(kPenOn[3]) + "wait 0.5\n");
    EXPECT_EQ(l.cutLineBar->getPercentage(), 12);
    std::string rest;
    for (int i = 4; i <= 8; ++i) rest += moveTo(kPenOn[i]);
    play(rest + "wait 0.5\n");
    EXPECT_EQ(l.drawProgress, 70);
    EXPECT_EQ(l.cutLineBar->getPercentage(), 100);
    EXPECT_EQ(l.drawnLineBar->getPercentage(), 0);
    EXPECT_FALSE(l.isScalpelHeld);
}

TEST_F(Level5Test, ThePlacedClampCannotBeDraggedAndASecondTapIsIgnored) {
    reachStep("# Step 7,");
    Level& l = level();
    const std::size_t m = mark();
    play("down 581 615\nmove 300 300\nup 300 300\nwait 0.6\n");
    EXPECT_EQ(picks(m), 0u);
    EXPECT_FALSE(l.isClampOneHeld);
    EXPECT_EQ(l.boneView->getScale(), 1.0f) << "the touch was the tap";
    EXPECT_EQ(l.clampOne->getPosition(), (Vec2{562, 688}));
    EXPECT_EQ(l.cutTarget->getFile(), "FF_Tool_4_4.png");

    // Chosen: once the fibula shows, tapping the clamp again does nothing, so
    // the second clamp is not pulled back while the player places it.
    play("drag 905 151 650 226\n");
    play("tap 562 688\nwait 0.6\n");
    EXPECT_THAT(spoken(m), ElementsAre("Drag and Drop Bone clamp inside the Fibular", "Put Plate on Fibular"));
    EXPECT_EQ(sounds(m, "pop_13.mp3"), 1u);
    EXPECT_EQ(l.clampTwo->getPosition(), (Vec2{717, 254}));
}

TEST_F(Level5Test, TheDrillSkipsDrilledHolesAndHoleSixEndsTheStepAtOnce) {
    reachStep("# Step 10,");
    Level& l = level();
    play("drag 160 503 400 354\nwait 4.2\n");  // the drill's box over hole 1 alone
    EXPECT_EQ(l.holePicture[1]->getOpacity(), 254);
    const std::size_t m = mark();
    play("drag 160 503 400 354\nwait 0.6\n");  // hole 1 again: only a put-back
    EXPECT_EQ(sounds(m, "drill.mp3"), 0u);
    EXPECT_EQ(l.drill->getPosition(), (Vec2{160, 503}));

    play("drag 160 503 870 353\n");  // hole 6 alone, holes 2 to 5 not drilled
    const double released = now() - 1 / 60.0;
    const std::size_t six = mark();
    play("wait 4.7\n");
    EXPECT_NEAR(timeOf(six, "activity PlayTextToSpeech \"Drag Screw into Hole\""), released + 3.5, 0.02);
    EXPECT_EQ(l.toolNo, 6);
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(l.holePicture[i]->getScale(), 0.0f) << "hole " << i;
    EXPECT_LT(l.drill->getPositionX(), 0) << "off-screen to the left";

    // A screw still goes into an undrilled hole.
    play("drag 431 180 " + xy(kHole[2]) + "\n");
    EXPECT_EQ(l.screw[2]->getOpacity(), 254);
}

TEST_F(Level5Test, AScrewOnAnotherHoleGoesBackToItsPlaceInTheRow) {
    reachStep("# Step 11,");
    Level& l = level();
    play("drag 395 180 " + xy(kHole[2]) + "\n");
    EXPECT_FALSE(l.isScrewHeld);
    EXPECT_EQ(l.screw[1]->getOpacity(), 254);
    play("wait 0.5\n");
    EXPECT_EQ(l.screw[1]->getPosition(), (Vec2{395, 180}));
    EXPECT_EQ(l.screw[1]->getOpacity(), 255);
    play("drag 395 180 " + xy(kHole[1]) + "\n");
    EXPECT_EQ(l.heldScrewNo, 1);
    EXPECT_EQ(l.screw[1]->getOpacity(), 254) << "in its own hole";
}

TEST_F(Level5Test, TheScrewDriverComesOnlyOnceEveryScrewIsInItsHole) {
    reachStep("# Step 11,");
    Level& l = level();
    for (const char* set : {"395 180 514 354", "431 180 550 352", "467 180 585 352", "571 180 690 351"})
        play("drag " + std::string(set) + "\nwait 0.1\n");
    const std::size_t m = mark();
    // Screw 6 missed flies back at 254 for 0.5 s; screw 5 is set meanwhile.
    play("drag 640 180 640 560 0.1\ndrag 603 180 725 353 0.1\n");
    ASSERT_EQ(l.screw[6]->getOpacity(), 254) << "still on its way back";
    play("wait 1\n");
    EXPECT_THAT(spoken(m), ::testing::IsEmpty());
    EXPECT_EQ(l.screwDriver->getPositionX(), 1794) << "still parked";

    play("drag 640 180 760 353\n");
    const double released = now() - 1 / 60.0;
    std::string rest;
    reach("# Step 12,", &rest);
    play("wait 1.7\n" + rest);
    EXPECT_THAT(spoken(m), ElementsAre("Fit the screw by using screw driver", "Take stitches using niddle",
                                       "Apply tube stitches", "Apply tap on stitches"));
    EXPECT_NEAR(timeOf(m, "activity PlayTextToSpeech \"Fit the screw"), released, 0.02);
    for (int i = 1; i <= level5::kHoles; ++i) EXPECT_EQ(l.screw[i]->getOpacity(), 253) << "screw " << i;
    EXPECT_TRUE(l.settingPanel->isCompletePopupOpen());
}

TEST_F(Level5Test, ScrewsTightenInAnyOrderAndTheStageClearsThreeSecondsAfterTheSixth) {
    reachStep("# Step 12,");
    Level& l = level();
    play("drag 160 503 " + xy(kDriverOn[4]) + "\nwait 3.2\n");
    EXPECT_EQ(l.screw[4]->getOpacity(), 253);
    const std::size_t again = mark();
    play("drag 160 503 " + xy(kDriverOn[4]) + "\nwait 0.6\n");  // already tightened
    EXPECT_EQ(sounds(again, "bolts.mp3"), 0u);
    EXPECT_EQ(l.screwDriver->getPosition(), (Vec2{160, 503}));

    for (int i : {6, 1, 5, 2}) play("drag 160 503 " + xy(kDriverOn[i]) + "\nwait 3.2\n");
    EXPECT_EQ(l.toolNo, 6) << "five of six tightened";
    EXPECT_EQ(l.plate->getScale(), 1.0f);
    play("drag 160 503 " + xy(kDriverOn[3]) + "\n");
    const double released = now() - 1 / 60.0;
    const std::size_t last = mark();
    play("wait 3.2\n");
    EXPECT_NEAR(timeOf(last, "activity PlayTextToSpeech \"Take stitches using niddle\""), released + 3.0, 0.02);
    for (Picture* gone : {l.plate, l.boneView, l.screw[3], l.holePicture[3]}) EXPECT_EQ(gone->getScale(), 0.0f);
    EXPECT_EQ(l.cutTarget->getFile(), "FF_Tool_3_3.png");
    EXPECT_EQ(l.clampOne->getPosition(), level5::kFarPoint);
    EXPECT_EQ(l.clampTwo->getPosition(), level5::kFarPoint);
    // Chosen: the driver leaves with the clamps instead of coming back to where
    // the needle now rests.
    play("wait 1\n");
    EXPECT_EQ(l.screwDriver->getPosition(), level5::kFarPoint);
    EXPECT_EQ(l.needle->getPosition(), (Vec2{160, 503}));
}

TEST_F(Level5Test, StitchesAreSewnOnlyFromLeftToRight) {
    reachStep("# Step 13,");
    Level& l = level();
    // The tip (15 right of the finger) over stitches 3 and 4 only, before 1 and 2.
    play("down 160 503\nmove 297 406\n");
    EXPECT_EQ(l.stitch[3]->getOpacity(), 255);
    EXPECT_EQ(l.stitch[4]->getOpacity(), 255);
    play("move 265 406\nmove 280 406\n");
    EXPECT_EQ(l.stitch[1]->getOpacity(), 254);
    EXPECT_EQ(l.stitch[2]->getOpacity(), 254);
    EXPECT_EQ(l.stitch[2]->getLocalZOrder(), 2) << "a sewn stitch shows";
    EXPECT_EQ(l.stitch[3]->getLocalZOrder(), -1);
}

TEST_F(Level5Test, TheTubeBarFillsByTwelveAndEndsFull) {
    reachStep("# Step 14,");
    Level& l = level();
    play("down 794 408\n");
    std::vector<float> shown;
    for (int i = 1; i <= 8; ++i) {
        play(moveTo(kTubeOn[i]) + "wait 0.45\n");
        shown.push_back(l.tubeBar->getPercentage());
    }
    EXPECT_THAT(shown, ElementsAre(12, 24, 36, 48, 60, 72, 84, 100));
    EXPECT_EQ(l.tubeProgress, 94);
}

TEST_F(Level5Test, TheCompletionPopupOpensOnceTwoSecondsAfterTheTapeIsOnTheWound) {
    reachStep("# Step 15,");
    Level& l = level();
    play("drag 516 171 600 356\n");
    const double released = now() - 1 / 60.0;
    const std::size_t m = mark();
    play("wait 2.5\ndown 600 356\nmove 100 100\nup 100 100\nwait 2\n");
    EXPECT_NEAR(timeOf(m, "activity showInterstitial"), released + 2.0, 0.02);
    EXPECT_EQ(countStarting(m, "activity showInterstitial"), 1u);
    EXPECT_TRUE(l.settingPanel->isCompletePopupOpen());
    EXPECT_EQ(picks(m), 0u) << "the tape stays on the wound";
    EXPECT_EQ(l.tape->getPosition(), (Vec2{600, 356}));
}
