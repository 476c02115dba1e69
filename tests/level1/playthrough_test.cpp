// The level played end to end by the project's playthrough: started as the first
// scene, and entered from the level select and left through replay.
#include <gmock/gmock.h>

#include "app/globals.h"
#include "level1_support.h"
#include "overlays/setting_penal.h"

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using namespace level1test;

namespace {

// Keys 1, 2, 3, 31 to 46, then 4 to 7 of the instruction table, as stored.
const std::vector<std::string> kSpokenInOrder = {
    "Wash The Leg",
    "Wipe water with the towel",
    "Click On The Arrow ",
    "Rub The Ice",
    "Apply Some Cream",
    "Put A Drop on Cotton",
    "Apply Cotton On Injury",
    "Clean Out the Rashes",
    "Apply Some Liquid to Remove The Rashes",
    "Take Out The Nail",
    "Put A Drop on Cotton",
    "Apply Cotton On Injury",
    "Apply Cream On Nail",
    "Set the New Nail",
    "Wipe Out the cream",
    "",
    "",
    "Apply Fungal Infection Cream",
    "Rub The Cotton On the Cream",
    "Apply Cream On Infection",
    "Apply Injection",
    "Apply Some Drop",
    "Use Fungal Infection Cream to remove Fungal Infection",
};

}  // namespace

class Playthrough : public Level1Test {
protected:
    // Index of the first line since m that reads exactly `what`, or the end.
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
    EXPECT_EQ(countOf(0, "activity showInterstitial"), 1u) << "one completion popup";
    EXPECT_THAT(host_->linesOf("error"), IsEmpty());
    EXPECT_TRUE(level().settingPanel->isCompletePopupOpen());
    // Every text cuts off the one before it.
    EXPECT_EQ(countOf(0, "activity StopTextToSpeech"), kSpokenInOrder.size());
    // Text 1 comes 0.2 s after the build.
    EXPECT_EQ(host_->linesOf("activity")[1], "0.200 activity PlayTextToSpeech \"Wash The Leg\"");
}

TEST_F(Playthrough, EnteredFromTheLevelSelectAndLeftThroughReplay) {
    start({}, /*asLevel=*/false);
    play("wait 6\ntap 535 174\nwait 1\n");  // splash, then the title's play button
    const std::size_t picked = mark();
    play("tap 212 368\nwait 1.2\n");  // level button 1: 0.5 s, then a 0.5 s fade
    const std::size_t entered = firstLine(picked, "fade 0.5 NailFungalInfection");
    ASSERT_LT(entered, host_->traceLines().size()) << "button 1 did not open level 1";
    EXPECT_EQ(whichLevelSelected, 1);

    play(playthrough());
    EXPECT_THAT(spoken(picked), ElementsAreArray(kSpokenInOrder));
    EXPECT_EQ(countOf(entered, "activity showInterstitial"), 1u);
    EXPECT_THAT(host_->linesOf("error"), IsEmpty());
    NailFungalInfection* first = &level();
    ASSERT_TRUE(first->settingPanel->isCompletePopupOpen());

    const std::size_t replayed = mark();
    play("tap 506 212\nwait 1.2\n");
    EXPECT_EQ(countOf(replayed, "fade 0.5 NailFungalInfection"), 1u);
    NailFungalInfection& again = level();
    EXPECT_NE(&again, first);
    EXPECT_FALSE(again.settingPanel->isCompletePopupOpen());
    EXPECT_THAT(spoken(replayed), ElementsAreArray({"Wash The Leg"}));

    // The new level plays through as the first did.
    const std::size_t second = mark();
    play(playthrough());
    EXPECT_THAT(spoken(second), ElementsAreArray(kSpokenInOrder.begin() + 1, kSpokenInOrder.end()));
    EXPECT_TRUE(level().settingPanel->isCompletePopupOpen());
    EXPECT_THAT(host_->linesOf("error"), IsEmpty());
}
