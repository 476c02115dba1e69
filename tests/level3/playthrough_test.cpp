// The level played end to end by the project's playthrough: started as the first
// scene, and entered from the level select and left through replay.
#include "level3_support.h"

using namespace level3test;

namespace {

// Every close-up has closed and no hint shows once the popup is open.
void expectEndState(const Ostrevane& l) {
    EXPECT_TRUE(l.settingPanel->isCompletePopupOpen());
    for (int k = 1; k <= Ostrevane::kStages; ++k) EXPECT_EQ(l.zoomLayer[k]->getScale(), 0.0f) << "layer " << k;
    EXPECT_EQ(l.hintPicture->getScale(), 0.0f);
}

const leveltest::WholeRun<Ostrevane> kRun = {
    .scene = "Ostrevane",
    // Foot texts 1 to 7, stage 1 (21 to 30, two of them empty), stages 2 and 3,
    // foot text 8, stages 4 and 5: the order in which the views are played.
    .spoken =
        {
            "Remove yellow dirt", "Spray on all injuries", "Wash the injury", "Clean the dirt with towel",
            "Drop antiseptic liquid on inujuries", "Rub cotton bud", "apply cream",
            "draw the line", "cut the skin", "Open the cut", "cut the skin again", "drag to open the cut",
            "Remove the pieces", "", "", "Take stitches", "apply bandage",
            "cut the nail", "place the pipe", "apply white bandage",
            "cut the skin", "apply white bandage",
            "rub ice cube on finger",
            "cut the skin", "Take stitches", "apply bandage",
            "apply cream", "apply bandage", "apply white bandage",
        },
    .firstSpokenAt = "0.500",  // the first tool has slid in 0.5 s after the build
    .toPage = "",
    .button = "tap 812 368\n",
    .spokenByReplay = 1,
    .fresh = [](const Ostrevane& l) { EXPECT_EQ(l.mainToolNo, 1); },
    .finished = expectEndState,
};

}  // namespace

class Playthrough : public Level3Test {};

TEST_F(Playthrough, PlaysFromTheBuildToTheCompletionPopup) { expectRunToThePopup(playthrough(), kRun); }

TEST_F(Playthrough, TheCompletionPopupComesSevenPointThreeSecondsAfterTheLastHit) {
    const std::string all = playthrough();
    const std::string lastHit = "move 499 330\n";
    const std::size_t cut = all.rfind(lastHit);
    ASSERT_NE(cut, std::string::npos);
    play(all.substr(0, cut + lastHit.size()));
    const std::size_t m = mark();
    play("wait 7.2\n");
    EXPECT_EQ(countStarting(m, "activity showInterstitial"), 0u);
    play("wait 0.2\n");
    EXPECT_EQ(countStarting(m, "activity showInterstitial"), 1u);
}

TEST_F(Playthrough, EnteredFromTheLevelSelectAndLeftThroughReplay) { expectEnteredAndReplayed(playthrough(), kRun); }
