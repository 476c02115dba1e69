// The level played end to end by the project's playthrough: started as the first
// scene, and entered from the level select and left through replay.
#include "level6_support.h"

using namespace level6test;

namespace {

// The state a freshly built level starts from, whatever came before it.
void expectFreshLevel(const FootTendonRepair& l) {
    EXPECT_EQ(l.stepNo, 1);
    EXPECT_FALSE(l.isToolHeld);
    EXPECT_EQ(l.zoomLayerA->getScale(), 0.0f);
    EXPECT_EQ(l.zoomLayerB->getScale(), 0.0f);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(l.cutCheckpoint[i]->getTag(), i);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(l.wireProbe[k]->getTag(), k);
    for (int j = 1; j <= 20; ++j) EXPECT_FALSE(l.stitch[j]->isVisible());
    EXPECT_EQ(l.drillTool->getTag(), 0);
    EXPECT_EQ(l.markBar->getPercentage(), 0.0f);
    EXPECT_EQ(l.liquidMark->getOpacity(), 0);
    EXPECT_EQ(l.boneHole1->getOpacity(), 0);
    EXPECT_EQ(l.cutBone->getFile(), "FTR_CutBone_1.png");
    EXPECT_FALSE(l.settingPanel->isCompletePopupOpen());
    EXPECT_FALSE(isExitShow);
}

const leveltest::WholeRun<FootTendonRepair> kRun = {
    .scene = "FootTendonRepair",
    // Texts 1 to 8 and 10 to 19 of the instruction table, as stored: step 9 and the
    // level end speak nothing.
    .spoken =
        {
            "Tap on the right leg",
            "Mark the incision to be made",
            "Apply liquid on Cotton",
            "Rub the cotton on leg",
            "make incision form top to bottom on the mark",
            "attach Clamp on the left side of the incision",
            "attach Clamp on the right side of the incision",
            "tap to open the insition",
            "Insert blue wire to upper muscle",
            "Insert white wire to upper muscle",
            "Insert yellow wire to upper muscle",
            "now connect the fractured muscle",
            "Drill a hole on the lower part on the bone",
            "now attach the wire to the hole",
            "insert screw with the screw driver",
            "now stitch the incision",
            "Apply cream",
            "attach bandaid",
        },
    .firstSpokenAt = "1.000",
    .toPage = "tap 989 368\nwait 2\n",  // the second page
    .button = "tap 812 368\n",
    .spokenByReplay = 1,
    .fresh = expectFreshLevel,
};

}  // namespace

class Playthrough : public Level6Test {};

TEST_F(Playthrough, PlaysFromTheBuildToTheCompletionPopup) {
    expectRunToThePopup(playthrough(), kRun);
    EXPECT_EQ(level().stepNo, 20);
    // The popup opens 3 s after the band-aid touched the wound; its sound comes
    // at the end of its 0.5 s move there.
    const double bandAidIn = timeOf(0, "sound play \"5.band_aid_in.mp3\"");
    EXPECT_NEAR(timeOf(0, "activity showInterstitial") - bandAidIn, 2.5, 1e-9);
}

TEST_F(Playthrough, EnteredFromTheLevelSelectAndLeftThroughReplay) { expectEnteredAndReplayed(playthrough(), kRun); }
