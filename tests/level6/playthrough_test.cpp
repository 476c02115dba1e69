// The level played end to end by the project's playthrough: started as the first
// scene, and entered from the level select and left through replay.
#include <gmock/gmock.h>

#include "app/globals.h"
#include "level6_support.h"
#include "overlays/setting_penal.h"

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using namespace level6test;

namespace {

// Texts 1 to 8 and 10 to 19 of the instruction table, as stored: step 9 and the
// level end speak nothing.
const std::vector<std::string> kSpokenInOrder = {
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
};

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
}

}  // namespace

class Playthrough : public Level6Test {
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
    EXPECT_EQ(level().stepNo, 20);
    // Every text cuts off the one before it.
    EXPECT_EQ(countStarting(0, "activity StopTextToSpeech"), kSpokenInOrder.size());
    EXPECT_EQ(host_->linesOf("activity")[1], "1.000 activity PlayTextToSpeech \"Tap on the right leg\"");
    // The popup opens 3 s after the band-aid touched the wound; its sound comes
    // at the end of its 0.5 s move there.
    const double bandAidIn = timeOf(0, "sound play \"5.band_aid_in.mp3\"");
    EXPECT_NEAR(timeOf(0, "activity showInterstitial") - bandAidIn, 2.5, 1e-9);
}

TEST_F(Playthrough, EnteredFromTheLevelSelectAndLeftThroughReplay) {
    start({}, /*asLevel=*/false);
    play("wait 6\ntap 535 174\nwait 1\n");  // splash, then the title's play button
    play("tap 989 368\nwait 2\n");          // the second page
    const std::size_t picked = mark();
    play("tap 812 368\nwait 1.2\n");  // level button 6: 0.5 s, then a 0.5 s fade
    const std::size_t entered = firstLine(picked, "fade 0.5 FootTendonRepair");
    ASSERT_LT(entered, host_->traceLines().size()) << "button 6 did not open level 6";
    EXPECT_EQ(whichLevelSelected, 6);
    expectFreshLevel(level());

    play(playthrough());
    EXPECT_THAT(spoken(picked), ElementsAreArray(kSpokenInOrder));
    EXPECT_EQ(countStarting(entered, "activity showInterstitial"), 1u);
    EXPECT_THAT(host_->linesOf("error"), IsEmpty());
    FootTendonRepair* first = &level();
    ASSERT_TRUE(first->settingPanel->isCompletePopupOpen());

    const std::size_t replayed = mark();
    play("tap 506 212\nwait 1.2\n");
    EXPECT_EQ(countStarting(replayed, "fade 0.5 FootTendonRepair"), 1u);
    FootTendonRepair& again = level();
    EXPECT_NE(&again, first);
    expectFreshLevel(again);
    EXPECT_FALSE(isExitShow);

    const std::size_t second = mark();
    play(playthrough());
    EXPECT_THAT(spoken(replayed), ElementsAreArray(kSpokenInOrder));
    EXPECT_TRUE(level().settingPanel->isCompletePopupOpen());
    EXPECT_EQ(countStarting(second, "activity showInterstitial"), 1u);
    EXPECT_THAT(host_->linesOf("error"), IsEmpty());
}
