// The level played end to end by the project's playthrough: started as the first
// scene, and entered from the level select and left through replay.
#include <gmock/gmock.h>

#include "app/globals.h"
#include "level3_support.h"
#include "overlays/setting_penal.h"

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using namespace level3test;

namespace {

// Foot texts 1 to 7, stage 1 (21 to 30, two of them empty), stages 2 and 3,
// foot text 8, stages 4 and 5: the order in which the views are played.
const std::vector<std::string> kSpokenInOrder = {
    "Remove yellow dirt", "Spray on all injuries", "Wash the injury", "Clean the dirt with towel",
    "Drop antiseptic liquid on inujuries", "Rub cotton bud", "apply cream",
    "draw the line", "cut the skin", "Open the cut", "cut the skin again", "drag to open the cut",
    "Remove the pieces", "", "", "Take stitches", "apply bandage",
    "cut the nail", "place the pipe", "apply white bandage",
    "cut the skin", "apply white bandage",
    "rub ice cube on finger",
    "cut the skin", "Take stitches", "apply bandage",
    "apply cream", "apply bandage", "apply white bandage",
};

}  // namespace

class Playthrough : public Level3Test {
protected:
    std::size_t firstLine(std::size_t m, std::string_view what) const {
        const auto lines = host_->traceLines();
        for (std::size_t i = m; i < lines.size(); ++i)
            if (untimed(lines[i]) == what) return i;
        return lines.size();
    }
    void expectEndState() const {
        Ostrevane& l = level();
        EXPECT_TRUE(l.settingPanel->isCompletePopupOpen());
        for (int k = 1; k <= Ostrevane::kStages; ++k) EXPECT_EQ(l.zoomLayer[k]->getScale(), 0.0f) << "layer " << k;
        EXPECT_EQ(l.hintPicture->getScale(), 0.0f);
    }
};

TEST_F(Playthrough, PlaysFromTheBuildToTheCompletionPopup) {
    play(playthrough());

    EXPECT_THAT(spoken(), ElementsAreArray(kSpokenInOrder));
    EXPECT_EQ(countStarting(0, "activity showInterstitial"), 1u) << "one completion popup";
    EXPECT_THAT(host_->linesOf("error"), IsEmpty());
    expectEndState();
    // Every text cuts off the one before it.
    EXPECT_EQ(countStarting(0, "activity StopTextToSpeech"), kSpokenInOrder.size());
    // The first tool has slid in 0.5 s after the build.
    EXPECT_EQ(host_->linesOf("activity")[1], "0.500 activity PlayTextToSpeech \"Remove yellow dirt\"");
}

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

TEST_F(Playthrough, EnteredFromTheLevelSelectAndLeftThroughReplay) {
    start({}, /*asLevel=*/false);
    play("wait 6\ntap 535 174\nwait 1\n");  // splash, then the title's play button
    const std::size_t picked = mark();
    play("tap 812 368\nwait 1.2\n");  // level button 3: 0.5 s, then a 0.5 s fade
    const std::size_t entered = firstLine(picked, "fade 0.5 Ostrevane");
    ASSERT_LT(entered, host_->traceLines().size()) << "button 3 did not open level 3";
    EXPECT_EQ(whichLevelSelected, 3);

    play(playthrough());
    EXPECT_THAT(spoken(picked), ElementsAreArray(kSpokenInOrder));
    EXPECT_EQ(countStarting(entered, "activity showInterstitial"), 1u);
    EXPECT_THAT(host_->linesOf("error"), IsEmpty());
    expectEndState();
    Ostrevane* first = &level();

    const std::size_t replayed = mark();
    play("tap 506 212\nwait 1.2\n");
    EXPECT_EQ(countStarting(replayed, "fade 0.5 Ostrevane"), 1u);
    Ostrevane& again = level();
    EXPECT_NE(&again, first);
    EXPECT_FALSE(again.settingPanel->isCompletePopupOpen());
    EXPECT_EQ(again.mainToolNo, 1);
    EXPECT_THAT(spoken(replayed), ElementsAreArray({"Remove yellow dirt"}));

    // The new level plays through as the first did.
    const std::size_t second = mark();
    play(playthrough());
    EXPECT_THAT(spoken(second), ElementsAreArray(kSpokenInOrder.begin() + 1, kSpokenInOrder.end()));
    expectEndState();
    EXPECT_THAT(host_->linesOf("error"), IsEmpty());
}
