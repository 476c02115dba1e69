// The level played end to end by the project's playthrough: started as the first
// scene, and entered from the level select and left through replay.
#include "level5_support.h"

using namespace level5test;

namespace {

const leveltest::WholeRun<Fibular_Fracture> kRun = {
    .scene = "Fibular_Fracture",
    // Texts 1 to 15 of the instruction table, as stored, one per step.
    .spoken =
        {
            "Apply Spirit on Cotton",
            "Rub the cotton on leg",
            "Apply Injection on given mark",
            "Draw on given dotted line",
            "Cut the skin from right to left",
            "Drag and Drop Bone clamp to center of skin cut",
            "Tap on Bone Clamp for exposed the Fibular",
            "Drag and Drop Bone clamp inside the Fibular",
            "Put Plate on Fibular",
            "Make Hole by using Drill Machine",
            "Drag Screw into Hole",
            "Fit the screw by using screw driver",
            "Take stitches using niddle",
            "Apply tube stitches",
            "Apply tap on stitches",
        },
    .firstSpokenAt = "0.000",  // text 1 is spoken by the build itself
    .toPage = "tap 989 368\nwait 2\n",  // the second page holds levels 4 to 6
    .button = "tap 512 368\n",
    // The playthrough's first wait already passes during the replay's fade.
    .spokenByReplay = 1,
    .fresh = [](const Fibular_Fracture& l) { EXPECT_EQ(l.toolNo, 1); },
};

}  // namespace

class Playthrough : public Level5Test {};

TEST_F(Playthrough, PlaysFromTheBuildToTheCompletionPopup) {
    expectRunToThePopup(playthrough(), kRun);
    EXPECT_EQ(level().toolNo, 9);
}

TEST_F(Playthrough, EnteredFromTheLevelSelectAndLeftThroughReplay) { expectEnteredAndReplayed(playthrough(), kRun); }
