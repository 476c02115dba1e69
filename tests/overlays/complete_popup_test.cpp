// The completion popup that ends a level, and the exit popup opened over it.
#include "OverlayFixture.h"

#include "levels/levels.h"

namespace {

constexpr const char* kClick = "sound play \"btnClick.mp3\"";

std::size_t countStarting(const std::vector<std::string>& lines, std::string_view prefix) {
    std::size_t n = 0;
    for (const std::string& line : lines) {
        if (line.compare(line.find(' ') + 1, prefix.size(), prefix) == 0) ++n;
    }
    return n;
}

}  // namespace

class CompletePopupTest : public OverlayTest {
protected:
    // Opens the popup and waits until its scale-in is over.
    void openPopup() {
        level->settingPanel->showCompletePopup();
        play("wait 0.4\n");
        ASSERT_TRUE(level->settingPanel->isCompletePopupOpen());
    }
    std::size_t clicks(std::size_t m) const { return countStarting(since(m, "sound"), kClick); }
    std::size_t presses(std::size_t m) const {
        return countStarting(since(m, "sound"), "sound play \"buttons.mp3\"");
    }
};

TEST_F(CompletePopupTest, ScaleInRequestsAnAdAndOnlyAnswersAtScaleExactlyOne) {
    const auto m = mark();
    const auto called = now();
    level->settingPanel->showCompletePopup();
    // Taps on a popup button all through the 0.3 s scale-in, the overshoot of its
    // easing above 1 included, then one on the top bar just before it settles.
    std::string script = "frames 1\n";
    for (int i = 0; i < 8; ++i) script += tap(at::popupLevels);
    play(script + tap(at::moreApps) + "wait 0.5\n");

    EXPECT_EQ(framesOf(m, "activity showInterstitial"), (std::vector<std::int64_t>{called}));
    // During the scale-in the popup does not answer and the top bar does.
    EXPECT_EQ(clicks(m), 0u);
    EXPECT_TRUE(since(m, "fade").empty());
    EXPECT_EQ(presses(m), 1u);
    EXPECT_EQ(countOf(m, "activity showMore"), 1u);
    ASSERT_EQ(level->settingPanel->getPopupLayer()->getScale(), 1.0f);

    // Open: the top bar is no longer tested, the level still hears every touch.
    const auto open = mark();
    play(tap(at::moreApps) + tap(at::backButton) + "wait 0.5\n");
    EXPECT_EQ(presses(open), 0u);
    EXPECT_TRUE(since(open, "activity").empty());
    EXPECT_FALSE(isExitShow);
    EXPECT_EQ(countOf(open, "log \"level began 956 699\""), 1u);
}

TEST_F(CompletePopupTest, MoreAppsButtonStopsEffectsClicksAndCallsAtOnce) {
    openPopup();
    engine::Director::get().audio().playEffect("7.Time clock.mp3", true);
    const auto m = mark();
    const auto tapped = now();
    play(tap(at::popupMore) + "wait 0.5\n");

    const auto lines = since(m);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(lines[0].find(' ') + 1), "sound stopall");
    EXPECT_EQ(countStarting({lines[1]}, kClick), 1u);
    EXPECT_EQ(framesOf(m, "activity showMore"), (std::vector<std::int64_t>{tapped}));
    EXPECT_TRUE(since(m, "fade").empty());
    EXPECT_EQ(level->settingPanel->getPopupButton(1)->getScaleX(), 1.0f);
}

TEST_F(CompletePopupTest, LevelSelectButtonFadesToTheLevelSelect) {
    openPopup();
    const auto m = mark();
    play(tap(at::popupLevels) + "wait 1\n");
    EXPECT_EQ(clicks(m), 1u);
    EXPECT_EQ(countOf(m, "fade 0.5 LevelScreen"), 1u);
    EXPECT_EQ(countOf(m, "scene LevelScreen"), 1u);
}

TEST_F(CompletePopupTest, ReplayWithoutAKnownLevelClicksAndStays) {
    for (const int selected : {0, 7, -1}) {
        SCOPED_TRACE(selected);
        enterTestLevel();
        openPopup();
        whichLevelSelected = selected;
        const auto m = mark();
        play(tap(at::popupReplay) + "wait 1\n");
        EXPECT_EQ(clicks(m), 1u);
        EXPECT_TRUE(since(m, "fade").empty());
        EXPECT_TRUE(since(m, "scene").empty());
    }
}

TEST_F(CompletePopupTest, ReplayStartsTheSelectedLevelAfreshWithItsPopupClosed) {
    ASSERT_TRUE(isLevelBuilt(1));
    whichLevelSelected = 1;
    openPopup();
    const setting_penal* oldPanel = level->settingPanel;  // freed with its level
    const auto m = mark();
    play(tap(at::popupReplay) + "wait 1\n");

    ASSERT_EQ(since(m, "fade").size(), 1u);
    ASSERT_EQ(since(m, "scene").size(), 1u);
    auto* panel = findNode<setting_penal>(engine::Director::get().getRunningScene());
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel, oldPanel);
    EXPECT_EQ(panel->getPopupLayer()->getScale(), 0.0f);
    EXPECT_FALSE(isExitShow);
}

TEST_F(CompletePopupTest, ASecondShowOnAnOpenPopupAsksForASecondAdAndStaysOpen) {
    openPopup();
    const auto m = mark();
    level->settingPanel->showCompletePopup();
    play("frames 2\n");
    EXPECT_EQ(countOf(m, "activity showInterstitial"), 1u);
    play("wait 0.4\n");
    EXPECT_TRUE(level->settingPanel->isCompletePopupOpen());
}

// The exit popup may open over the completion popup (the back key), or the
// completion popup behind the exit popup (the level goes on and ends meanwhile):
// either way its buttons wait for no.
TEST_F(CompletePopupTest, ExitPopupOverTheCompletionPopupHoldsItsButtonsUntilNo) {
    for (const bool exitFirst : {false, true}) {
        SCOPED_TRACE(exitFirst ? "exit popup first" : "completion popup first");
        enterTestLevel();
        if (exitFirst) play("key back\n");
        openPopup();
        const auto m = mark();
        play("key back\n" + tap(at::popupLevels) + tap(at::popupMore) + "wait 1\n");
        EXPECT_TRUE(isExitShow);
        EXPECT_EQ(clicks(m), 0u);
        EXPECT_TRUE(since(m, "activity").empty());
        // Drawn above it inside the panel.
        const ExitPopoupView* exitPopup = findExitPopup(level->settingPanel);
        ASSERT_NE(exitPopup, nullptr);
        EXPECT_GT(exitPopup->getLocalZOrder(), level->settingPanel->getPopupLayer()->getLocalZOrder());

        play(tap(at::exitNo) + tap(at::popupLevels) + "wait 1\n");
        EXPECT_EQ(clicks(m), 1u);
        EXPECT_EQ(countOf(m, "scene LevelScreen"), 1u);
    }
}

// No closes the exit popup in its press; the completion popup under it must not
// take that same press for one on a button of its own lying under no.
TEST_F(CompletePopupTest, TheNoThatClosesTheExitPopupPressesNothingOnTheCompletionPopup) {
    openPopup();
    play("key back\n");
    ExitPopoupView* exitPopup = findExitPopup(level->settingPanel);
    ASSERT_NE(exitPopup, nullptr);
    level->settingPanel->getPopupButton(1)->setPosition(exitPopup->getNoButton()->getPosition());
    const auto m = mark();
    play(tap(at::exitNo) + "wait 0.5\n");
    EXPECT_FALSE(isExitShow);
    EXPECT_EQ(clicks(m), 0u);
    EXPECT_TRUE(since(m, "activity").empty());
    // The next press there is the completion popup's.
    play(tap(at::exitNo));
    EXPECT_EQ(clicks(m), 1u);
    EXPECT_EQ(countOf(m, "activity showMore"), 1u);
}

// A back tap during the scale-in leaves Level_page waiting; replay then replaces
// the level before it fires. The waiting call must not open a popup on the level
// being left, or isExitShow stays set in the new level and it takes no touch.
TEST_F(CompletePopupTest, ABackTapBeforeReplayDoesNotLockTheNextLevel) {
    ASSERT_TRUE(isLevelBuilt(1));
    struct Case {
        const char* name;
        int framesBeforeReplay;  // after the back tap's two frames
    };
    // Level_page falls due 24 frames after the back tap's touch-down.
    for (const Case c : {Case{"fires during the fade", 16}, Case{"fires in the frame of the replay tap", 22}}) {
        SCOPED_TRACE(c.name);
        enterTestLevel();
        whichLevelSelected = 1;
        level->settingPanel->showCompletePopup();
        const auto m = mark();
        play("frames 3\n" + tap(at::backButton) + "frames " + std::to_string(c.framesBeforeReplay) + "\n");
        ASSERT_TRUE(level->settingPanel->isCompletePopupOpen());
        play(tap(at::popupReplay) + "wait 1.5\n");

        ASSERT_EQ(since(m, "scene").size(), 1u);
        EXPECT_EQ(countOf(m, "store set rectads true"), 0u);
        EXPECT_FALSE(isExitShow);

        // The new level answers: its back button opens its own popup.
        const auto next = mark();
        play(tap(at::backButton) + "wait 0.5\n");
        EXPECT_EQ(countOf(next, "store set rectads true"), 1u);
        EXPECT_TRUE(isExitShow);
    }
}

TEST_F(CompletePopupTest, AMoreAppsTapJustBeforeLeavingMakesNoCall) {
    level->settingPanel->showCompletePopup();
    const auto m = mark();
    // The top bar answers during the scale-in; the popup answers right after it.
    play("frames 3\n" + tap(at::moreApps) + "frames 16\n");
    ASSERT_TRUE(level->settingPanel->isCompletePopupOpen());
    play(tap(at::popupLevels) + "wait 1\n");
    EXPECT_EQ(countOf(m, "activity showMore"), 0u);
    EXPECT_EQ(countOf(m, "scene LevelScreen"), 1u);
}

// The buttons are tested one after another and the test goes on after a hit, so
// a touch inside two boxes works both buttons.
TEST_F(CompletePopupTest, ATouchInsideTwoButtonsWorksBoth) {
    openPopup();
    level->settingPanel->getPopupButton(1)->setPosition(level->settingPanel->getPopupButton(3)->getPosition());
    const auto m = mark();
    const auto tapped = now();
    play(tap(at::popupLevels) + "wait 1\n");
    EXPECT_EQ(clicks(m), 2u);
    EXPECT_EQ(countOf(m, "sound stopall"), 2u);
    EXPECT_EQ(framesOf(m, "activity showMore"), (std::vector<std::int64_t>{tapped}));
    EXPECT_EQ(countOf(m, "fade 0.5 LevelScreen"), 1u);
}

