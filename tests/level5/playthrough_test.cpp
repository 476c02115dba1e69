// The level played end to end by the project's playthrough: started as the first
// scene, and entered from the level select and left through replay.
#include <gmock/gmock.h>

#include "app/globals.h"
#include "level5_support.h"
#include "overlays/setting_penal.h"

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using namespace level5test;

namespace {

// Texts 1 to 15 of the instruction table, as stored, one per step.
const std::vector<std::string> kSpokenInOrder = {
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
};

}  // namespace

class Playthrough : public Level5Test {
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
    EXPECT_EQ(countStarting(0, "activity showInterstitial"), 1u) << "one completion popup";
    EXPECT_THAT(host_->linesOf("error"), IsEmpty());
    EXPECT_TRUE(level().settingPanel->isCompletePopupOpen());
    // Every text cuts off the one before it; text 1 is spoken by the build itself.
    EXPECT_EQ(countStarting(0, "activity StopTextToSpeech"), kSpokenInOrder.size());
    EXPECT_EQ(host_->linesOf("activity")[1], "0.000 activity PlayTextToSpeech \"Apply Spirit on Cotton\"");
    EXPECT_EQ(level().toolNo, 9);
}

TEST_F(Playthrough, EnteredFromTheLevelSelectAndLeftThroughReplay) {
    start({}, /*asLevel=*/false);
    play("wait 6\ntap 535 174\nwait 1\n");  // splash, then the title's play button
    play("tap 989 368\nwait 2\n");           // the second page holds levels 4 to 6
    const std::size_t picked = mark();
    play("tap 512 368\nwait 1.2\n");  // level button 5: 0.5 s, then a 0.5 s fade
    const std::size_t entered = firstLine(picked, "fade 0.5 Fibular_Fracture");
    ASSERT_LT(entered, host_->traceLines().size()) << "button 5 did not open level 5";
    EXPECT_EQ(whichLevelSelected, 5);

    play(playthrough());
    EXPECT_THAT(spoken(picked), ElementsAreArray(kSpokenInOrder));
    EXPECT_EQ(countStarting(entered, "activity showInterstitial"), 1u);
    EXPECT_THAT(host_->linesOf("error"), IsEmpty());
    Fibular_Fracture* first = &level();
    ASSERT_TRUE(first->settingPanel->isCompletePopupOpen());

    const std::size_t replayed = mark();
    play("tap 506 212\nwait 1.2\n");
    EXPECT_EQ(countStarting(replayed, "fade 0.5 Fibular_Fracture"), 1u);
    Fibular_Fracture& again = level();
    EXPECT_NE(&again, first);
    EXPECT_FALSE(again.settingPanel->isCompletePopupOpen());
    EXPECT_EQ(again.toolNo, 1);
    EXPECT_THAT(spoken(replayed), ElementsAreArray({"Apply Spirit on Cotton"}));

    // The new level plays through as the first did. The playthrough's first wait
    // already passed during the replay's fade.
    const std::size_t second = mark();
    play(playthrough());
    EXPECT_THAT(spoken(second), ElementsAreArray(kSpokenInOrder.begin() + 1, kSpokenInOrder.end()));
    EXPECT_TRUE(level().settingPanel->isCompletePopupOpen());
    EXPECT_THAT(host_->linesOf("error"), IsEmpty());
}
