// The level played end to end by the project's playthrough: started as the first
// scene, and entered from the level select and left through replay.
#include <gmock/gmock.h>

#include "level4_support.h"

using ::testing::IsEmpty;
using namespace level4test;

namespace {

const leveltest::WholeRun<HammerToeFootSurgery> kRun = {
    .scene = "HammerToeFootSurgery",
    // Keys 1, 2, 3, 4, 41, 5, 51, 7 to 15 of the instruction table: one per step
    // that speaks, in step order.
    .spoken =
        {
            "Tap on the injured finger",
            "Cut the skin",
            "Tap to expose the bone",
            "Cut the Front part of the upper bone",
            "Remove the Cut part of upper bone",
            "Cut the Front part of the lower bone",
            "Remove the Cut part of lower bone",
            "Create hole in the Center of Upper bone",
            "Create hole in the Center of Lower bone",
            "Drill a hole in the Upper bone",
            "Drill a hole in the Lower bone",
            "Insert Screw to Join the bone",
            "Tap to Attatch Bone",
            "Stitch the wound",
            "Apply Cream",
            "Apply BandAid",
        },
    .firstSpokenAt = "0.500",  // 0.5 s after the build
    .toPage = "tap 989 368\nwait 2\n",  // the second page
    .button = "tap 212 368\n",
    .spokenByReplay = 1,
    .fresh =
        [](const HammerToeFootSurgery& l) {
            EXPECT_EQ(l.stepNo, 1);
            EXPECT_EQ(l.zoomLayer->getScale(), 0.0f);
        },
};

}  // namespace

class Playthrough : public Level4Test {};

TEST_F(Playthrough, PlaysFromTheBuildToTheCompletionPopup) {
    expectRunToThePopup(playthrough(), kRun);
    EXPECT_THAT(host_->linesOf("particle"), IsEmpty()) << "the particle layer shows nothing in this level";

    HammerToeFootSurgery& l = level();
    EXPECT_EQ(l.stepNo, 19);
    EXPECT_EQ(l.zoomLayer->getScale(), 0.0f) << "the close-up has closed";
    EXPECT_EQ(l.laterCard->getScale(), 0.0f) << "the card has come and gone";
    EXPECT_EQ(l.footPicture->getFile(), "HammerToeFootfixed_Bg.png");
    EXPECT_EQ(l.hintPicture->getScale(), 0.0f);
}

// The popup opens 5.0 s after the bandage lands, and only once however long one waits.
TEST_F(Playthrough, TheCompletionPopupOpensOnceFiveSecondsAfterTheBandage) {
    play(playthrough());
    const auto bandage = since(0, "sound").back();
    ASSERT_NE(bandage.find("pick-the-Taka.mp3"), std::string::npos) << bandage;
    const auto popups = since(0, "activity");
    EXPECT_EQ(frameOf(popups.back()) - frameOf(bandage), 300) << popups.back();
    const std::size_t m = mark();
    play("wait 30\ntap 257 269\ntap 475 504\ntap 436 406\n");
    EXPECT_EQ(countOf(m, "activity showInterstitial"), 0u);
    EXPECT_THAT(spoken(m), IsEmpty()) << "steps 18 and 19 ignore taps";
}

TEST_F(Playthrough, EnteredFromTheLevelSelectAndLeftThroughReplay) { expectEnteredAndReplayed(playthrough(), kRun); }
