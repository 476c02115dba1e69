// The loading screen, put up directly: its 6 s flag, its dots, loader and bar, the
// touches it logs and the keys it ignores.
#include <gmock/gmock.h>

#include "app/globals.h"
#include "overlays/ExitPopoupView.h"
#include "screens/LoadingScreen.h"
#include "unreached_support.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Enters the loading screen afresh for each test. screen is null if that fails, which is why the
// tests open with ASSERT_NE.
class LoadingScreenTest : public UnreachedTest {
protected:
    void SetUp() override { screen = enter<LoadingScreen>(); }

    // Runs frames until `seconds` of the screen's actions and timers have passed
    // (they count from the first frame after the scene took over).
    void reach(double seconds) {
        // At 60 frames a second, plus the first frame, which passes no time: reach(6.0) stops 361
        // frames after entry, reach(0.55) at 33 + 1 = 34.
        const std::int64_t target = std::llround(seconds * 60.0) + 1;
        // Time only runs forward, so calls must come in rising order; a target already passed
        // fails the test. The assertion leaves just this helper, and the calling test carries on.
        ASSERT_LE(sinceEntry(), target);
        if (sinceEntry() < target) play("frames " + std::to_string(target - sinceEntry()));
    }

    LoadingScreen* screen = nullptr;
};

TEST_F(LoadingScreenTest, FlagIsSetForExactlySixSecondsAndTheScreenStaysOn) {
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(isLoadingScreen);
    // 359 + 1 = 360 frames, so reach(6.0) below runs exactly one more, and in that one the flag
    // has to drop and the bar has to fill.
    reach(6.0 - 1.0 / 60);
    EXPECT_TRUE(isLoadingScreen);
    EXPECT_LT(screen->progressBar->getPercentage(), 100.0f);
    reach(6.0);
    EXPECT_FALSE(isLoadingScreen);
    EXPECT_EQ(screen->progressBar->getPercentage(), 100.0f);

    const auto m = mark();
    play("wait 10");
    EXPECT_THAT(since(m, "scene"), IsEmpty());
    EXPECT_EQ(screen->progressBar->getPercentage(), 100.0f);
}

TEST_F(LoadingScreenTest, LeavesTheFrameOfOtherScreensOut) {
    ASSERT_NE(screen, nullptr);
    play("set scaleRate float 0.5\nset banner_pos_top bool true\nwait 3");
    // No "rectads", no banner layout or refresh, no screen tag: the activity's
    // banner settings never squeeze it.
    EXPECT_THAT(since(entryMark_, "store"), IsEmpty());
    for (const std::string& line : since(entryMark_, "log")) EXPECT_EQ(line.find("Name -> "), std::string::npos) << line;
    EXPECT_EQ(screen->getTag(), -1);
    EXPECT_EQ(screen->getScaleY(), 1.0f);
    // A fresh mark leaves out log lines from before the tap. The point comes back unchanged
    // because the screen's scale stayed 1 despite the banner settings.
    const auto m = mark();
    play("tap 512 700");
    EXPECT_THAT(since(m, "log"), ElementsAre("log \"locationx:512   Locationy:700\""));
}

TEST_F(LoadingScreenTest, DotsLoaderAndBarFollowTheirCycles) {
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->progressBar->getParent(), screen->progressBack);
    EXPECT_EQ(screen->progressBar->getLocalZOrder(), 3);

    struct Moment {
        double at;
        // Scale of each dot from left to right, 1 shown and 0 hidden. The comparison is exact, so
        // a dot caught halfway between the two would fail.
        std::vector<float> dots;
        const char* loaderFrame;
        float loaderRotation;
    };
    // The loader: 23 frames of 0.1 s, half a turn in 0.5 s, a snap back; 2.8 s a pass.
    // The dots: one more each second, all gone 4.1 s in; again every 4.1 s.
    const Moment moments[] = {
        {0.55, {0, 0, 0}, "LoadingAnim6.png", 0},    {1.55, {1, 0, 0}, "LoadingAnim16.png", 0},
        {2.55, {1, 1, 0}, "LoadingAnim23.png", 90},  {2.85, {1, 1, 0}, "LoadingAnim1.png", 0},
        {3.5, {1, 1, 1}, "LoadingAnim8.png", 0},     {4.25, {0, 0, 0}, "LoadingAnim15.png", 0},
        {5.25, {1, 0, 0}, "LoadingAnim23.png", 54},  {6.25, {1, 1, 0}, "LoadingAnim7.png", 0},
        {7.25, {1, 1, 1}, "LoadingAnim17.png", 0},   {8.35, {0, 0, 0}, "LoadingAnim23.png", 162},
        {9.35, {1, 0, 0}, "LoadingAnim10.png", 0},
    };
    for (const Moment& m : moments) {
        // At 5.25 s the loader's second pass, begun at 2.8, has played its 2.3 s of frames and is
        // 0.15 s into the half turn: 0.15 / 0.5 * 180 = 54 degrees. The dots' second cycle began
        // at 4.1 s, so 1.15 s in one dot shows.
        reach(m.at);
        std::vector<float> dots;
        for (auto* dot : screen->dotPictures) dots.push_back(dot->getScale());
        EXPECT_EQ(dots, m.dots) << "at " << m.at << " s";
        EXPECT_EQ(screen->loader->getFile(), m.loaderFrame) << "at " << m.at << " s";
        EXPECT_NEAR(screen->loader->getRotation(), m.loaderRotation, 0.01) << "at " << m.at << " s";
        // The bar fills evenly and then stays full: 1.55 s gives 25.83, and the moments from 6.25
        // s on are capped at 100.
        EXPECT_NEAR(screen->progressBar->getPercentage(), std::min(100.0, m.at / 6.0 * 100.0), 0.01)
            << "at " << m.at << " s";
    }
}

// Checks the places as create() leaves them: the screen is put in no scene and no frame runs after
// it is made, so the loader still shows its first picture.
TEST(LoadingScreenLayout, PicturesSitWhereTheScreenPutsThem) {
    host::Host h;
    ASSERT_TRUE(h.start()) << h.error();
    LoadingScreen* screen = LoadingScreen::create();
    ASSERT_NE(screen, nullptr);
    struct Expect {
        engine::Picture* picture;
        const char* file;
        engine::Vec2 at;
    };
    // The label and the dots are pulled 15 points left, unscaled.
    const Expect pictures[] = {
        {screen->background, "loading_LandScape_background.png", {512, 384}},
        {screen->loader, "LoadingAnim1.png", {512, 660}},
        {screen->loadingLabel, "Loading_loading.png", {509, 585}},
        {screen->dotPictures[0], "Loading_dot_animation.png", {582, 575}},
        {screen->dotPictures[1], "Loading_dot_animation.png", {592, 575}},
        {screen->dotPictures[2], "Loading_dot_animation.png", {602, 575}},
        {screen->progressBack, "LoadingScreen_ProgressBack.png", {512, 121}},
    };
    for (const Expect& e : pictures) {
        ASSERT_NE(e.picture, nullptr) << e.file;
        EXPECT_EQ(e.picture->getFile(), e.file);
        EXPECT_EQ(e.picture->getPosition(), e.at) << e.file;
    }
    EXPECT_EQ(screen->dotPositions[1], (engine::Vec2{592, 575}));
    EXPECT_EQ(screen->progressBar->getPosition(), (engine::Vec2{485, 1}));
    EXPECT_EQ(screen->progressBar->getAnchorPoint(), (engine::Vec2{1, 0}));
    EXPECT_EQ(screen->progressBar->getMidpoint(), (engine::Vec2{0, 1}));
    EXPECT_EQ(screen->progressBar->getBarChangeRate(), (engine::Vec2{1, 0}));
    EXPECT_FALSE(h.hasErrorLines()) << h.trace();  // every picture is in the catalog
}

TEST_F(LoadingScreenTest, OnlyTheEndOfATouchIsLoggedAndCancelsAreNotHeard) {
    ASSERT_NE(screen, nullptr);
    const auto m = mark();
    // Three of these end a touch: the tap, the up, and the drag, which logs its last point only.
    // The down, the move and the cancel add no line. 100.4 and 200.6 come out as 100 and 201, so
    // the text rounds instead of cutting off.
    play("tap 5 5\ndown 50 50\nmove 300 300\ncancel 700 500\nup 100.4 200.6\ndrag 10 20 900 700 0.1\n");
    EXPECT_THAT(since(m, "log"), ElementsAre("log \"locationx: 5   Locationy: 5\"",
                                             "log \"locationx:100   Locationy:201\"",
                                             "log \"locationx:900   Locationy:700\""));
}

TEST_F(LoadingScreenTest, TheBackKeyDoesNothing) {
    ASSERT_NE(screen, nullptr);
    const auto m = mark();
    play("key back\nwait 1\nkey back\nkey 4\nwait 6");
    EXPECT_THAT(since(m, "scene"), IsEmpty());
    EXPECT_THAT(since(m, "app"), IsEmpty());
    EXPECT_THAT(since(m, "sound"), IsEmpty());
    // Still counting down after the keys, and cleared on time.
    EXPECT_FALSE(isLoadingScreen);
    EXPECT_FALSE(host_->ended());
}

TEST_F(LoadingScreenTest, AnExitPopupIgnoresTapsUntilTheSixSecondsAreOver) {
    ASSERT_NE(screen, nullptr);
    ExitPopoupView* popup = ExitPopoupView::create();
    screen->addChild(popup, 100);
    const std::string tapNo = "tap 906 394\n";
    const std::string tapMore = "tap 906 244\nwait 1.1\n";

    // The 1.1 s wait keeps this round inside the six seconds, while isLoadingScreen is still true.
    play(tapMore + tapNo);
    EXPECT_TRUE(isExitShow);
    EXPECT_EQ(popup->getParent(), screen);
    EXPECT_THAT(since(0, "activity"), IsEmpty());

    reach(6.0);
    const auto m = mark();
    // The order matters: the second tap takes the popup away, so the first has to land before it.
    play(tapMore + tapNo);
    EXPECT_FALSE(isExitShow);
    // Compares addresses only; popup may already be freed once it is removed, so it must not be
    // followed here.
    EXPECT_TRUE(screen->getChildren().back() != popup);
    EXPECT_EQ(since(m, "activity").size(), 1u);
}

}  // namespace
