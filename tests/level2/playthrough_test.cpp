// The level played end to end by the project's playthrough: started as the first
// scene, and entered from the level select and left through replay.
#include "level2_support.h"

using namespace level2test;

namespace {

const leveltest::WholeRun<L2_Nail_Injury> kRun = {
    .scene = "L2_Nail_Injury",
    // Keys 1 to 7, then 21 to 40 of the instruction table, as stored.
    .spoken =
        {
            "Remove glass pieces",
            "Apply spray",
            "Drop antiseptic liquid on inujury",
            "rub cotton bud",
            "apply bandage",
            "apply cream ",
            "apply bandage on all injuries",
            "Drop antiseptic liquid on inujury",
            "rub cotton",
            "remove nail",
            "Drop antiseptic liquid on  cotton and rub it on injury",
            "apply cream",
            "place new nail",
            "apply glue",
            "rub cotton",
            "apply white bandage",
            "rub ice cube on fingers",
            "Drop antiseptic liquid on  cotton and rub it on injury",
            "Drop antiseptic liquid on inujury",
            "rub cotton",
            "remove nail",
            "Drop antiseptic liquid on  cotton and rub it on injury",
            "apply cream",
            "place new nail",
            "apply glue",
            "rub cotton",
            "apply white bandage",
        },
    .firstSpokenAt = "0.500",  // when the plucker's 0.5 s slide ends
    .toPage = "",
    // The level is built before the fade: its first text is already spoken, so
    // the playthrough's first wait only lets the fade end.
    .button = "tap 512 368\n",
};

}  // namespace

class Playthrough : public Level2Test {};

TEST_F(Playthrough, PlaysFromTheBuildToTheCompletionPopup) {
    expectRunToThePopup(playthrough(), kRun);

    // The popup opens over the main view, which shows the leg without its injuries.
    L2_Nail_Injury& l = level();
    EXPECT_EQ(l.zoomLayer->getScale(), 0.0f);
    for (engine::Picture* p : {l.toeWound, l.thumbPicture[1], l.thumbPicture[4], l.toeMark, l.fingerPicture[3]})
        EXPECT_EQ(p->getScale(), 0.0f);
    EXPECT_EQ(l.mainToolNo, 7);
    EXPECT_EQ(l.zoomToolNo, 20);
}

TEST_F(Playthrough, EnteredFromTheLevelSelectAndLeftThroughReplay) { expectEnteredAndReplayed(playthrough(), kRun); }
