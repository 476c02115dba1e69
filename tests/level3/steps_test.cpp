// The steps' own rules: hit counts of the rubbing steps, the drops the shower
// reveals and the towel wipes, the dropper's order, the auto strokes, targets
// that cannot be hit twice, plucking, and the bandages' way off.
#include <gmock/gmock.h>

#include <functional>

#include "level3_support.h"
#include "levels/level3/Places.h"

using namespace level3test;
using engine::Vec2;

// Plays the level up to a chosen section with reach(), feeds it further touches as script lines,
// and then reads the level's own fields along with the sounds and texts recorded since a mark().
// Opacity doubles as a progress marker here: 255 is an untouched target, while values such as 254,
// 250 or 1 tell that a target has been worked. Time moves only through the script, so a check
// belongs to the moment the waits before it add up to. Some tests write a position or an opacity
// directly to set up a state the playthrough would not offer.
class Steps : public Level3Test {};

// Each rubbing step is done on exactly its hit count, not one move earlier.
TEST_F(Steps, RubbingStepsEndOnTheirExactHitCount) {
    // The tool is picked up at `tool` and rubbed at `rubAt`. `done` reads what the last hit must
    // change, which in some steps is one target of several and in others the end of the whole step
    // with the tool let go.
    struct Case {
        const char* section;
        Vec2 tool;
        Vec2 rubAt;
        int hits;
        std::function<bool(Ostrevane&)> done;
    };
    // The counts follow from the opacity lost per hit. The first pus loses 2 a hit, so 127 hits
    // leave 255 - 254 = 1 and the 128th clears it; the dirt under the shower loses 1 a hit and
    // needs all 255.
    const Case cases[] = {
        {"# Foot step 1", level3::kFootRest[1], {476, 445}, 128,
         [](Ostrevane& l) { return l.yellowPus[1]->getScale() == 0 && l.pusCount == 1; }},
        {"# Foot step 2", level3::kFootRest[2], {479, 623}, 128,
         [](Ostrevane& l) { return l.brownDirt[1]->getScale() == 0 && l.footArrow[1]->getScale() == 0; }},
        {"# Foot step 3", level3::kFootRest[3], {610, 288}, 255,
         [](Ostrevane& l) { return l.footDirt->getScale() == 0 && !l.isToolHeld; }},
        {"# Foot step 6", level3::kFootRest[6], {642, 448}, 76,
         [](Ostrevane& l) {
             return l.antisepticDrop[1]->getScale() == 0 && l.skinPeel[1]->getOpacity() == 180;
         }},
        {"# Stage 1, step 7", level3::kTools[1][7].rest, {429, 249}, 51,
         [](Ostrevane& l) { return l.stage1.cutShade->getOpacity() == 255 && !l.isToolHeld; }},
        {"# Stage 1, step 8", level3::kTools[1][8].rest, {809, 249}, 52,
         [](Ostrevane& l) { return l.stage1.cutShade->getScale() == 0 && !l.isToolHeld; }},
        {"# Foot step 8", level3::kFootRest[8], {581, 620}, 255,
         [](Ostrevane& l) { return l.fingerInjury[2]->getScale() == 0 && l.arrHintNo == 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        start();
        play(reach(c.section));
        Ostrevane& l = level();
        play("down " + at(c.tool) + "\nrub " + at(c.rubAt) + " " + std::to_string(c.hits - 1) + "\n");
        EXPECT_FALSE(c.done(l)) << "one move early";
        // The tool must still be held here, or a failed pick-up would pass as a step that is
        // merely unfinished.
        EXPECT_TRUE(l.isToolHeld);
        play("rub " + at(c.rubAt) + " 1\n");
        EXPECT_TRUE(c.done(l));
    }
}

TEST_F(Steps, TheShowerRevealsOneDropPerMoveAndTheRestWhenTheDirtIsGone) {
    play(reach("# Foot step 3"));
    Ostrevane& l = level();
    // Drops 10 and 11 share a point: one move shows only the first of them.
    play("down " + at(level3::kFootRest[3]) + "\nmove 550 333\n");
    EXPECT_EQ(l.waterDrop[10]->getOpacity(), 255);
    EXPECT_EQ(l.waterDrop[11]->getOpacity(), 0);
    play("move 550 333\n");
    EXPECT_EQ(l.waterDrop[11]->getOpacity(), 255);

    // Sets the dirt to its last hit, so a single move ends the rubbing. The loop below then covers
    // drops these few moves never passed over, which only the end of the step can have shown.
    l.footDirt->setOpacity(1);  // one rub from clean
    play("move 610 288\n");
    for (int i = 1; i <= 26; ++i) EXPECT_EQ(l.waterDrop[i]->getOpacity(), 255) << "drop " << i;
    EXPECT_FALSE(l.showerParticles->isActive());
}

TEST_F(Steps, TheTowelWipesADropWhileItIsHiddenInItsReturn) {
    play(reach("# Foot step 4"));
    Ostrevane& l = level();
    engine::Picture* drop = l.waterDrop[1];
    // The drop hides on its own clock, so the test steps frame by frame until it does. The limit
    // of 200 frames keeps a drop that never hides from hanging the test, and the assertion after
    // the loop tells the two endings apart.
    for (int i = 0; i < 200 && drop->isVisible(); ++i) play("frames 1\n");
    ASSERT_FALSE(drop->isVisible());
    play("down " + at(level3::kFootRest[4]) + "\nmove " + at(drop->getPosition()) + "\n");
    EXPECT_EQ(drop->getOpacity(), 0);
    EXPECT_EQ(l.dropCount, 1);
}

TEST_F(Steps, TheDropperServesThePeelsInAnyOrderAndSkipsAPeelWithItsDrop) {
    play(reach("# Foot step 5"));
    Ostrevane& l = level();
    // Peel 3 first; the dropper then waits beside it.
    play("down " + at(level3::kFootRest[5]) + "\nmove 415 228\nup 415 228\nwait 1.2\n");
    EXPECT_EQ(l.peelCount, 1);
    EXPECT_TRUE(l.antisepticDrop[3]->isVisible());
    // The dropper's new resting place is (414, 284). The next drag has to start there, since a
    // touch at its first rest would no longer find it.
    const Vec2 beside{483 - 69, 272 + 12};
    EXPECT_EQ(l.footTool[5]->getPosition(), beside);
    // Back on peel 3: nothing; then peel 1.
    play("down " + at(beside) + "\nmove 415 228\n");
    EXPECT_EQ(l.peelCount, 1);
    // Still being held shows that the served peel did not take the dropper, so the same drag can
    // go on to peel 1.
    EXPECT_TRUE(l.isToolHeld);
    play("move 522 438\nup 522 438\n");
    EXPECT_EQ(l.peelCount, 2);
}

TEST_F(Steps, AnAutoStrokeRunsToItsEndThoughTheFingerIsLiftedAtOnce) {
    play(reach("# Stage 1, step 1"));
    Ostrevane& l = level();
    const std::size_t m = mark();
    play("down 455 490\nmove 712 322\nup 712 322\n");
    // The lift comes straight after the hit, yet the stroke is already marked by the bar's 250 and
    // goes on without the finger. After 3.2 s the bar is full, the pen is parked at x 1500 and the
    // next tool is on.
    EXPECT_FALSE(l.isToolHeld);
    EXPECT_EQ(l.stage1.lineBar->getOpacity(), 250);
    EXPECT_EQ(l.stageArrow->getScale(), 0.0f);
    EXPECT_EQ(plays(m, "penDraw.mp3"), 1u);
    play("wait 3.2\n");
    EXPECT_EQ(l.stage1.lineBar->getPercentage(), 100.0f);
    EXPECT_EQ(l.zoomTool[1][1]->getPosition(), Vec2(1500, 490)) << "parked, not put back";
    EXPECT_EQ(l.zoomToolNo[1], 2);
}

TEST_F(Steps, TheFirstCutSoundsWhileTheScalpelIsMerelyDragged) {
    play(reach("# Stage 1, step 2"));
    const std::size_t m = mark();
    play("down 512 480\nmove 300 300\n");
    EXPECT_EQ(plays(m, "cut.mp3"), 1u);
    // The point 300 300 is off the target: the bar keeps 255 instead of the 250 of a started
    // stroke, although the sound has played.
    EXPECT_EQ(level().stage1.cutBar->getOpacity(), 255);
}

// A stroke's bar at 250, and a red cut no longer flat, cannot be worked again.
TEST_F(Steps, DoneStageOneTargetsCannotBeWorkedTwice) {
    struct Case {
        const char* section;  // the step after the one worked again
        int tool;
        Vec2 to;
    };
    for (const Case& c : {Case{"# Stage 1, step 3", 2, {782, 322}}, Case{"# Stage 1, step 4", 3, {638, 378}}}) {
        SCOPED_TRACE(c.section);
        start();
        play(reach(c.section));
        Ostrevane& l = level();
        engine::Picture* tool = l.zoomTool[1][c.tool];
        // The tool has slid off by now, so its actions are stopped and it is put at a free point
        // where the finger can take it again.
        tool->stopAllActions();
        tool->setPosition(200, 200);
        play("down 200 200\nmove " + at(c.to) + "\nwait 1\n");
        // A hit that counted would let the tool go and send it along its stroke. Held, and exactly
        // under the finger a second later, it shows that the target was passed over.
        EXPECT_TRUE(l.isToolHeld);
        EXPECT_EQ(tool->getPosition(), c.to) << "no path of its own";
        EXPECT_EQ(l.stage1.cutBar->getNumberOfRunningActions(), 0);
        EXPECT_EQ(l.stage1.redCut->getNumberOfRunningActions(), 0);
    }
}

TEST_F(Steps, PluckingTakesEveryPieceUnderTheTipInOneMove) {
    play(reach("# Stage 1, step 6"));
    Ostrevane& l = level();
    // Stacks two pieces on one point, so that one move has both under the tip; the count, the
    // sounds and the 250 marks must then all come in twos.
    l.stage1.germ[2]->setPosition(l.stage1.germ[1]->getPosition());
    const std::size_t m = mark();
    play("down 473 446\nmove 340 258\n");
    EXPECT_EQ(l.germCount, 2);
    EXPECT_EQ(plays(m, "Pluck.mp3"), 2u);
    EXPECT_EQ(l.stage1.germ[1]->getOpacity(), 250);
    EXPECT_EQ(l.stage1.germ[2]->getOpacity(), 250);
}

TEST_F(Steps, ThePipeAnswersOnlyOnceTheNailIsCutAndACutNailIsNotCutAgain) {
    play(reach("# Stage 2, step 1"));
    Ostrevane& l = level();
    engine::Picture* nail = l.stage2.nailPicture;
    engine::Picture* pipe = l.zoomTool[2][2];
    // Brings the pipe within reach during the cutter's step, so that it meets a nail that is still
    // uncut.
    pipe->setPosition(200, 200);
    play("down 200 200\nmove 499 455\n");
    EXPECT_EQ(nail->getOpacity(), 255);
    EXPECT_TRUE(l.isToolHeld);
    // Outlasts the half second for which a put-back locks picking; without the wait the cutter
    // could not be taken next.
    play("up 499 455\nwait 0.6\n");

    play("down 851 282\nmove 609 515\nup 609 515\n");
    EXPECT_EQ(nail->getOpacity(), 254);
    // A touch on the cutter as it leaves takes nothing: the cut nail stays cut.
    play("wait 1.35\n");
    const std::size_t m = mark();
    // The cutter starts to slide 1.3 s after its stroke and is parked at 1.8 s, so at about 1.35 s
    // it has just begun to move and is still on the screen. Its position is read live because it
    // is no longer at its rest.
    play("down " + at(l.zoomTool[2][1]->getPosition()) + "\nmove 609 515\n");
    EXPECT_FALSE(l.isToolHeld);
    EXPECT_EQ(nail->getOpacity(), 254);
    EXPECT_EQ(plays(m, "nail_cut.mp3"), 0u);
}

TEST_F(Steps, StageFivesCreamIsAppliedOnce) {
    play(reach("# Stage 5, step 1"));
    Ostrevane& l = level();
    play("down 864 361\nmove 602 462\nup 602 462\n");
    EXPECT_EQ(l.stage5.creamPicture->getOpacity(), 1);
    play("wait 1.35\n");
    // Marked after the first application, so its cream sound is not counted against the second
    // touch.
    const std::size_t m = mark();
    play("down " + at(l.zoomTool[5][1]->getPosition()) + "\nmove 602 462\n");
    EXPECT_FALSE(l.isToolHeld);  // not taken as it leaves
    EXPECT_EQ(plays(m, "4.cream put.mp3"), 0u);
}

TEST_F(Steps, WhiteBandagesSlideOffBeforeTheirLayerClosesButStageFivesBandageStays) {
    play(reach("# Stage 2, step 3") + "down 857 362\nmove 489 366\nup 489 366\n");
    Ostrevane& l = level();
    // The bandage starts to leave 2.5 s after the hit, so at 2.4 s it must still lie in place. At
    // 3.1 s it is gone while the layer is at full scale, and by 4.4 s the layer has closed.
    play("wait 2.4\n");
    EXPECT_EQ(l.stage2.whiteBandage->getPosition(), Vec2(489, 366));
    EXPECT_TRUE(l.stage2.whiteBandage->isVisible());
    play("wait 0.7\n");  // off by 3 s
    EXPECT_EQ(l.stage2.whiteBandage->getPosition(), Vec2(1500, 362));
    EXPECT_EQ(l.zoomLayer[2]->getScale(), 1.0f);
    play("wait 1.3\n");
    EXPECT_EQ(l.zoomLayer[2]->getScale(), 0.0f);

    start();
    play(reach("# Stage 5, step 3"));
    // The level is fetched again because start() begins a new run, and `l` belongs to the one
    // before.
    Ostrevane& l5 = level();
    EXPECT_TRUE(l5.stage5.bandagePicture->isVisible());
    EXPECT_EQ(l5.stage5.bandagePicture->getPosition(), Vec2(468, 410));
    // The white bandage shows 0.5 s after its hit, and by 0.6 s the bandage left from the step
    // before must have given way to it.
    play("down 853 360\nmove 499 330\nup 499 330\nwait 0.6\n");
    EXPECT_FALSE(l5.stage5.bandagePicture->isVisible());
}

TEST_F(Steps, StageThreesEndStartsTheIceCubeInTheFootView) {
    play(reach("# Stage 3, step 2") + "down 828 275\nmove 493 400\nup 493 400\n");
    Ostrevane& l = level();
    // Marked after the hit, so the ice cube's text must be the only one spoken while the bandage
    // leaves, the layer closes and the foot view takes over.
    const std::size_t m = mark();
    play("wait 5\n");
    EXPECT_EQ(l.zoomLayer[3]->getScale(), 0.0f);
    EXPECT_EQ(l.mainToolNo, 8);
    EXPECT_EQ(l.footTool[8]->getPosition(), level3::kFootRest[8]);
    EXPECT_THAT(spoken(m), ::testing::ElementsAre("rub ice cube on finger"));
    EXPECT_FALSE(l.fingerInjury[1]->isVisible());
}
