// The level played end to end by the project's playthrough: started as the first
// scene, and entered from the level select and left through replay.
#include <gmock/gmock.h>

#include "app/globals.h"
#include "level4_support.h"
#include "overlays/setting_penal.h"

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using namespace level4test;

namespace {

// Keys 1, 2, 3, 4, 41, 5, 51, 7 to 15 of the instruction table: one per step
// that speaks, in step order.
const std::vector<std::string> kSpokenInOrder = {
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
};

}  // namespace

class Playthrough : public Level4Test {
protected:
    std::size_t firstLine(std::size_t m, std::string_view what) const {
        const auto lines = host_->traceLines();
        for (std::size_t i = m; i < lines.size(); ++i)
            if (untimed(lines[i]) == what) return i;
        return lines.size();
    }
};

TEST_F(Playthrough, PlaysFromTheBuildToTheCompletionPopup) {
    play(playthrough());

    EXPECT_THAT(spoken(), ElementsAreArray(kSpokenInOrder));
    EXPECT_EQ(countOf(0, "activity StopTextToSpeech"), kSpokenInOrder.size()) << "each text cuts off the one before";
    EXPECT_EQ(countOf(0, "activity showInterstitial"), 1u) << "one completion popup";
    EXPECT_THAT(host_->linesOf("error"), IsEmpty());
    EXPECT_THAT(host_->linesOf("particle"), IsEmpty()) << "the particle layer shows nothing in this level";

    HammerToeFootSurgery& l = level();
    EXPECT_TRUE(l.settingPanel->isCompletePopupOpen());
    EXPECT_EQ(l.stepNo, 19);
    EXPECT_EQ(l.zoomLayer->getScale(), 0.0f) << "the close-up has closed";
    EXPECT_EQ(l.laterCard->getScale(), 0.0f) << "the card has come and gone";
    EXPECT_EQ(l.footPicture->getFile(), "HammerToeFootfixed_Bg.png");
    EXPECT_EQ(l.hintPicture->getScale(), 0.0f);
    // Text 1 comes 0.5 s after the build.
    EXPECT_EQ(host_->linesOf("activity")[1], "0.500 activity PlayTextToSpeech \"Tap on the injured finger\"");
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

TEST_F(Playthrough, EnteredFromTheLevelSelectAndLeftThroughReplay) {
    start({}, /*asLevel=*/false);
    play("wait 6\ntap 535 174\nwait 1\ntap 989 368\nwait 2\n");  // title, play, second page
    const std::size_t picked = mark();
    play("tap 212 368\nwait 1.2\n");  // level button 4: 0.5 s, then a 0.5 s fade
    const std::size_t entered = firstLine(picked, "fade 0.5 HammerToeFootSurgery");
    ASSERT_LT(entered, host_->traceLines().size()) << "button 4 did not open level 4";
    EXPECT_EQ(whichLevelSelected, 4);

    play(playthrough());
    EXPECT_THAT(spoken(picked), ElementsAreArray(kSpokenInOrder));
    EXPECT_EQ(countOf(entered, "activity showInterstitial"), 1u);
    EXPECT_THAT(host_->linesOf("error"), IsEmpty());
    HammerToeFootSurgery* first = &level();
    ASSERT_TRUE(first->settingPanel->isCompletePopupOpen());

    const std::size_t replayed = mark();
    play("tap 506 212\nwait 1.2\n");
    EXPECT_EQ(countOf(replayed, "fade 0.5 HammerToeFootSurgery"), 1u);
    HammerToeFootSurgery& again = level();
    EXPECT_NE(&again, first);
    EXPECT_FALSE(again.settingPanel->isCompletePopupOpen());
    EXPECT_EQ(again.stepNo, 1);
    EXPECT_EQ(again.zoomLayer->getScale(), 0.0f);

    // The new level plays through as the first did.
    const std::size_t second = mark();
    play(playthrough());
    EXPECT_THAT(spoken(replayed), ElementsAreArray(kSpokenInOrder));
    EXPECT_EQ(countOf(second, "activity showInterstitial"), 1u);
    EXPECT_TRUE(level().settingPanel->isCompletePopupOpen());
    EXPECT_THAT(host_->linesOf("error"), IsEmpty());
}
