// The level played end to end by the project's playthrough: started as the first
// scene, and entered from the level select and left through replay.
#include <gmock/gmock.h>

#include "app/globals.h"
#include "level2_support.h"
#include "overlays/setting_penal.h"

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using namespace level2test;

namespace {

// Keys 1 to 7, then 21 to 40 of the instruction table, as stored.
const std::vector<std::string> kSpokenInOrder = {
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
};

}  // namespace

class Playthrough : public Level2Test {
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
    EXPECT_EQ(countOf(0, "activity showInterstitial"), 1u) << "one completion popup";
    EXPECT_THAT(host_->linesOf("error"), IsEmpty());
    L2_Nail_Injury& l = level();
    EXPECT_TRUE(l.settingPanel->isCompletePopupOpen());
    EXPECT_EQ(countOf(0, "activity StopTextToSpeech"), kSpokenInOrder.size()) << "every text cuts off the one before";
    // Text 1 is spoken when the plucker's 0.5 s slide ends.
    EXPECT_EQ(host_->linesOf("activity")[1], "0.500 activity PlayTextToSpeech \"Remove glass pieces\"");

    // The popup opens over the main view, which shows the leg without its injuries.
    EXPECT_EQ(l.zoomLayer->getScale(), 0.0f);
    for (engine::Picture* p : {l.toeWound, l.thumbPicture[1], l.thumbPicture[4], l.toeMark, l.fingerPicture[3]})
        EXPECT_EQ(p->getScale(), 0.0f);
    EXPECT_EQ(l.mainToolNo, 7);
    EXPECT_EQ(l.zoomToolNo, 20);
}

TEST_F(Playthrough, EnteredFromTheLevelSelectAndLeftThroughReplay) {
    start({}, /*asLevel=*/false);
    play("wait 6\ntap 535 174\nwait 1\n");  // splash, then the title's play button
    const std::size_t picked = mark();
    play("tap 512 368\nwait 1.2\n");  // level button 2: 0.5 s, then a 0.5 s fade
    const std::size_t entered = firstLine(picked, "fade 0.5 L2_Nail_Injury");
    ASSERT_LT(entered, host_->traceLines().size()) << "button 2 did not open level 2";
    EXPECT_EQ(whichLevelSelected, 2);

    // The level was built before the fade: its first text is already spoken, so
    // the playthrough's first wait only lets the fade end.
    play(playthrough());
    EXPECT_THAT(spoken(picked), ElementsAreArray(kSpokenInOrder));
    EXPECT_EQ(countOf(entered, "activity showInterstitial"), 1u);
    EXPECT_THAT(host_->linesOf("error"), IsEmpty());
    L2_Nail_Injury* first = &level();
    ASSERT_TRUE(first->settingPanel->isCompletePopupOpen());

    const std::size_t replayed = mark();
    play("tap 506 212\nwait 1.2\n");
    EXPECT_EQ(countOf(replayed, "fade 0.5 L2_Nail_Injury"), 1u);
    L2_Nail_Injury& again = level();
    EXPECT_NE(&again, first);
    EXPECT_FALSE(again.settingPanel->isCompletePopupOpen());
    EXPECT_THAT(spoken(replayed), ElementsAreArray({"Remove glass pieces"}));

    const std::size_t second = mark();
    play(playthrough());
    EXPECT_THAT(spoken(second), ElementsAreArray(kSpokenInOrder.begin() + 1, kSpokenInOrder.end()));
    EXPECT_TRUE(level().settingPanel->isCompletePopupOpen());
    EXPECT_THAT(host_->linesOf("error"), IsEmpty());
}
