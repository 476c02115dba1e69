// Step ends on their exact hit counts, what each step leaves behind, and the
// level end, played through the real level.
#include <gmock/gmock.h>

#include <functional>

#include "level2_support.h"
#include "overlays/setting_penal.h"

using ::testing::ElementsAre;
using namespace level2test;
using engine::Picture;
using engine::Vec2;

namespace {
double timeOf(const std::string& line) { return std::stod(line); }
}  // namespace

class Steps : public Level2Test {};

// Each rubbed target holds out exactly until its last hit; one more ends it.
TEST_F(Steps, RubbedTargetsGiveWayOnTheirExactHit) {
    using L = L2_Nail_Injury;
    struct Case {
        const char* section;
        const char* pick;  // the section's pick-up (and antiseptic) before the rubs
        const char* rubAt;
        int hits;  // the hit that clears the target or ends the step
        std::function<Picture*(L&)> target;
        int lastOpacity;  // the target's opacity one hit before
        bool endsStep;    // else the step goes on with its next target
    };
    const Case cases[] = {
        {"# Main step 4:", "down 800 300\n", "524 395", 128, [](L& l) { return l.liquidDrop[1]; }, 1, false},
        {"# Zoom step 2:", "down 912 246\n", "391 500", 126, [](L& l) { return l.thumbLiquid; }, 251, true},
        {"# Zoom step 4:", "down 913 335\nmove 520 251\nup 520 251\nwait 2\ndown 520 241\n", "391 500", 255,
         [](L& l) { return l.thumbLiquid; }, 1, true},
        {"# Zoom step 8:", "down 909 284\n", "359 561", 255, [](L& l) { return l.gluePatch[1]; }, 1, true},
        {"# Zoom step 10:", "down 923 288\n", "569 46", 255, [](L& l) { return l.redSwelling; }, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        start();
        play(reach(c.section));
        L& l = level();
        Picture* target = c.target(l);
        play(std::string(c.pick) + "rub " + c.rubAt + " " + std::to_string(c.hits - 1) + "\n");
        EXPECT_EQ(target->getOpacity(), c.lastOpacity);
        EXPECT_NE(target->getScale(), 0.0f);
        EXPECT_TRUE(l.isToolHeld);
        play(std::string("move ") + c.rubAt + "\n");
        EXPECT_EQ(l.isToolHeld, !c.endsStep);
        if (!c.endsStep) {
            EXPECT_EQ(target->getScale(), 0.0f);
        }
    }
}

TEST_F(Steps, RubbingTheLiquidOffDarkensTheWoundAndBurstsOnIt) {
    play(reach("# Main step 4:"));
    L2_Nail_Injury& l = level();
    EXPECT_EQ(l.woundMark->getOpacity(), 150) << "after the antiseptic";
    const std::size_t m = mark();
    play("down 800 300\nrub 524 395 128\n");
    EXPECT_EQ(l.liquidDrop[1]->getScale(), 0.0f);
    EXPECT_EQ(l.woundMark->getOpacity(), 180);
    EXPECT_EQ(l.liquidCount, 1);
    play("rub 522 357 128\nup 522 357\nwait 0.6\n");
    const auto bursts = since(m, "particle");
    ASSERT_EQ(bursts.size(), 2u);
    for (const auto& line : bursts) EXPECT_EQ(untimed(line), "particle \"fruit.plist\" 477 396") << "on the wound";
}

// A throttled rub sound plays on after the finger is lifted, until its reset.
TEST_F(Steps, TheRubSoundOutlastsTheLift) {
    play(reach("# Main step 4:"));
    const std::size_t m = mark();
    play("down 800 300\nrub 524 395 5\nup 524 395\nwait 1\n");
    const auto sounds = since(m, "sound");
    std::vector<std::string> rub;
    for (const auto& line : sounds)
        if (line.find("6.cotton rub.mp3") != std::string::npos || line.find("stop") != std::string::npos)
            rub.push_back(line);
    ASSERT_EQ(rub.size(), 2u);
    const std::string id = rub[0].substr(rub[0].find("id="));
    EXPECT_EQ(untimed(rub[1]), "sound stop " + id);
    EXPECT_NEAR(timeOf(rub[1]) - timeOf(rub[0]), 0.633, 0.001) << "38 frames, the lift changes nothing";
}

// The catalog's bandages lie too far apart for one tip to meet two; a fixture
// puts the second on the first.
TEST_F(Steps, OneMoveOverTwoUnclaimedBandagesAppliesBoth) {
    play(reach("# Main step 7:"));
    L2_Nail_Injury& l = level();
    l.roundBandage[2]->setPosition(l.roundBandage[1]->getPosition());
    play("down 800 300\nmove 627 507\nwait 0.6\n");
    EXPECT_EQ(l.bandageCount, 2);
    EXPECT_EQ(l.roundBandage[1]->getOpacity(), 255);
    EXPECT_EQ(l.roundBandage[2]->getOpacity(), 255);
    EXPECT_EQ(l.mainTool[7]->getPosition(), Vec2(800, 300)) << "placed back after its jump";
}

TEST_F(Steps, EachDropperClaimsItsOwnToesLiquid) {
    play(reach("# Zoom step 12:"));
    L2_Nail_Injury& l = level();
    EXPECT_EQ(l.thumbLiquid->getScale(), 0.0f) << "cleared in zoom step 4";
    EXPECT_EQ(l.fingerLiquid->getOpacity(), 0);
    play("down 913 277\nmove 680 282\nup 680 282\nwait 3.6\n");
    EXPECT_EQ(l.fingerLiquid->getOpacity(), 1);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(l.fingerDrop[i]->getScale(), 1.0f) << i;
        EXPECT_EQ(l.thumbDrop[i]->getOpacity(), 5) << "the big toe's drops stay after its cotton bud";
    }
}

TEST_F(Steps, BothRashesMustBeClearedAndEachTakesItsArrow) {
    play(reach("# Zoom step 11:"));
    L2_Nail_Injury& l = level();
    EXPECT_TRUE(l.rashArrow[2]->isVisible());
    EXPECT_TRUE(l.rashArrow[3]->isVisible());
    play("down 913 335\nmove 520 251\nup 520 251\nwait 2\ndown 520 241\nrub 610 432 255\n");
    EXPECT_EQ(l.rash[2]->getScale(), 0.0f);
    EXPECT_EQ(l.rashArrow[2]->getScale(), 0.0f);
    EXPECT_NE(l.rashArrow[3]->getScale(), 0.0f);
    EXPECT_EQ(l.rashCount, 1);
    EXPECT_TRUE(l.isToolHeld) << "one rash is not the end";
    play("rub 770 285 255\n");
    EXPECT_EQ(l.rashCount, 2);
    EXPECT_FALSE(l.isToolHeld);
    EXPECT_EQ(l.rash[1]->getScale(), 0.0f) << "cleared with the big toe's liquid";
}

TEST_F(Steps, TheWhiteBandageShowsHalfASecondAfterTheJump) {
    play(reach("# Zoom step 9:"));
    L2_Nail_Injury& l = level();
    play("down 898 308\nmove 336 569\nwait 0.4\n");
    EXPECT_FALSE(l.whiteBandage[1]->isVisible());
    EXPECT_NE(l.zoomTool[9]->getScale(), 0.0f);
    play("wait 0.2\n");
    EXPECT_TRUE(l.whiteBandage[1]->isVisible());
    EXPECT_EQ(l.zoomTool[9]->getScale(), 0.0f) << "gone when it lands";
}

TEST_F(Steps, TheCompletionPopupOpensOnceSixSecondsAfterTheLastBandage) {
    play(reach("# Zoom step 20:"));
    L2_Nail_Injury& l = level();
    play("down 902 311\nmove 693 439\n");
    const std::int64_t hit = host_->clockFrames() - 1;
    const std::size_t m = mark();
    play("up 693 439\nwait 8\n");
    const auto popup = since(m, "activity");
    ASSERT_THAT(popup, ElementsAre(testing::EndsWith("activity showInterstitial")));
    EXPECT_EQ(std::llround(timeOf(popup[0]) * 60) - hit, 354) << "2.6 s + 0.3 s + 3 s";
    EXPECT_TRUE(l.settingPanel->isCompletePopupOpen());
    EXPECT_FALSE(l.isZoomOpen());
    // Nothing in the level can be picked any more (but the very point where a
    // shrunk tool stands: a box of size 0 still holds its own corner).
    const std::size_t after = mark();
    play("down 790 290\nup 790 290\ndown 914 257\nup 914 257\ndown 693 429\nup 693 429\n");
    EXPECT_EQ(pops(after), 0u);
}
