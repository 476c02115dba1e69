// The top bar of a level and the exit popup it opens, played through the host.
#include "OverlayFixture.h"

#include <algorithm>

namespace {

constexpr const char* kRectadsOn = "store set rectads true";
constexpr const char* kRectadsOff = "store set rectads false";
constexpr const char* kPress = "sound play \"buttons.mp3\"";

bool startsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// Frames of the button sound: its id varies, so match on the prefix.
std::vector<std::int64_t> pressFrames(const std::vector<std::string>& sounds) {
    std::vector<std::int64_t> out;
    for (const std::string& line : sounds) {
        const std::string text = line.substr(line.find(' ') + 1);
        if (startsWith(text, kPress)) out.push_back(std::llround(std::stod(line) * 60.0));
    }
    return out;
}

}  // namespace

TEST_F(OverlayTest, BackButtonOpensTheExitPopupPointFourSecondsLaterAndFlushes) {
    const auto m = mark();
    play(tap(at::backButton) + "wait 0.5\n");

    const auto presses = pressFrames(since(m, "sound"));
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(framesOf(m, kRectadsOn), (std::vector<std::int64_t>{presses[0] + 24}));
    const auto store = since(m, "store");
    ASSERT_EQ(store.size(), 2u);
    EXPECT_EQ(store[1].substr(store[1].find(' ') + 1), "store flush");
    EXPECT_TRUE(isExitShow);
    // The panel holds no touch back: the level under it saw the tap too.
    EXPECT_EQ(countOf(m, "log \"level began 75 699\""), 1u);
}

TEST_F(OverlayTest, WhileTheExitPopupIsOpenOnlyItsButtonsAnswer) {
    play("key back\n");
    ASSERT_TRUE(isExitShow);
    const auto m = mark();
    play(tap(at::levelOnly) + tap(at::backButton) + tap(at::moreApps) + "wait 1\n");
    EXPECT_TRUE(since(m, "sound").empty());
    EXPECT_TRUE(since(m, "activity").empty());
    EXPECT_EQ(countOf(m, kRectadsOn), 0u);
    for (const std::string& line : since(m, "log")) EXPECT_EQ(line.find("level began"), std::string::npos) << line;
}

TEST_F(OverlayTest, NoClosesThePopupAndTheLevelAnswersAgain) {
    play("key back\n");
    const auto m = mark();
    play(tap(at::exitNo) + tap(at::levelOnly));

    EXPECT_FALSE(isExitShow);
    EXPECT_EQ(findExitPopup(level), nullptr);
    EXPECT_EQ(countOf(m, kRectadsOff), 1u);
    EXPECT_EQ(countOf(m, "store flush"), 1u);
    // The touch that closed the popup is the popup's; the next one is the level's.
    EXPECT_EQ(countOf(m, "log \"level began 906 394\""), 0u);
    EXPECT_EQ(countOf(m, "log \"level ended 906 394\""), 0u);
    EXPECT_EQ(countOf(m, "log \"level began 500 60\""), 1u);
    EXPECT_EQ(countOf(m, "log \"level ended 500 60\""), 1u);

    // The popup is gone: the next back tap opens a new one.
    const auto again = mark();
    play(tap(at::backButton) + "wait 0.5\n");
    EXPECT_EQ(countOf(again, kRectadsOn), 1u);
}

// Whatever a press on the open popup does (yes leaves, no closes the popup at
// once, more stays, a press beside the buttons does nothing), the whole touch is
// the popup's: the level and the panel under it hear neither its begin nor its
// moves nor its end, even over a button of theirs.
TEST_F(OverlayTest, ATouchPressedOnTheOpenPopupReachesNothingUnderItToItsEnd) {
    struct Case {
        const char* name;
        const char* press;
        const char* end;  // over the top bar's back button, the level's own ground
        const char* lift;
    };
    const Case cases[] = {
        {"yes", at::exitYes, at::backButton, "up"},         {"no", at::exitNo, at::backButton, "up"},
        {"more", at::exitMore, at::moreApps, "up"},          {"beside the buttons", at::levelOnly, at::backButton, "up"},
        {"no, then cancelled", at::exitNo, at::levelOnly, "cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterTestLevel();
        play("key back\n");
        const auto m = mark();
        play(std::string("down ") + c.press + "\nmove 600 300\nmove " + c.end + "\n" + c.lift + " " + c.end +
             "\nwait 0.6\n");
        for (const std::string& line : since(m, "log")) EXPECT_EQ(line.find("level "), std::string::npos) << line;
        EXPECT_TRUE(pressFrames(since(m, "sound")).empty()) << "the panel pressed nothing";
        EXPECT_FALSE(isTouchOnExitPopup) << "let go at the touch's end";
    }
    // Once no has closed the popup, the next touch is the level's again, whole.
    const auto next = mark();
    play("down 500 60\nmove 510 60\nup 510 60\n");
    EXPECT_EQ(countOf(next, "log \"level began 500 60\""), 1u);
    EXPECT_EQ(countOf(next, "log \"level moved 510 60\""), 1u);
    EXPECT_EQ(countOf(next, "log \"level ended 510 60\""), 1u);
}

TEST_F(OverlayTest, BackKeyOpensThePopupAtOnceAndOnlyOnce) {
    const auto m = mark();
    const auto before = now();
    play("key back\nkey back\nkey back\n");
    EXPECT_EQ(framesOf(m, kRectadsOn), (std::vector<std::int64_t>{before}));
    EXPECT_TRUE(isExitShow);
}

TEST_F(OverlayTest, BackKeyWhileOpenStopsEffectsAndDropsTheWaitingMoreApps) {
    play("key back\n");
    engine::Director::get().audio().playEffect("NFI_Water.mp3", true);
    const auto m = mark();
    play(tap(at::exitMore) + "wait 0.5\nkey back\nwait 1\n");

    EXPECT_EQ(countOf(m, "sound stopall"), 1u);
    EXPECT_TRUE(engine::Director::get().audio().playing().empty());
    EXPECT_TRUE(since(m, "activity").empty());
    EXPECT_EQ(countOf(m, kRectadsOn), 0u);
    EXPECT_TRUE(isExitShow);
    int popups = 0;
    for (engine::Node* child : level->settingPanel->getChildren()) popups += dynamic_cast<ExitPopoupView*>(child) != nullptr;
    EXPECT_EQ(popups, 1);
    // Still open: no still answers.
    play(tap(at::exitNo));
    EXPECT_FALSE(isExitShow);
}

TEST_F(OverlayTest, ExitMoreCallsTheActivityOneSecondLaterEvenWhenTappedTwice) {
    play("key back\n");
    const auto m = mark();
    const auto tapped = now();
    play(tap(at::exitMore) + "frames 2\n" + tap(at::exitMore) + "wait 1.5\n");
    EXPECT_EQ(framesOf(m, "activity showMore"), (std::vector<std::int64_t>{tapped + 60}));
    EXPECT_TRUE(since(m, "sound").empty());
}

// A press dips the more button to 0.7 in 0.1 s and brings it back to 0.8 in 0.1 s,
// on both axes; a tap during a press starts it again from the rest scale 0.8, so
// a burst of taps leaves the button as a single tap does.
TEST_F(OverlayTest, ExitMorePressesDipFromTheRestScaleHoweverFastTheyCome) {
    for (const int taps : {1, 8}) {
        SCOPED_TRACE(std::to_string(taps) + " taps, a frame apart");
        enterTestLevel();
        play("key back\n");
        const ExitPopoupView* popup = findExitPopup(level->settingPanel);
        ASSERT_NE(popup, nullptr);
        const engine::Picture* more = popup->getMoreButton();
        EXPECT_EQ(more->getScaleX(), 0.8f);
        EXPECT_EQ(more->getScaleY(), 0.85f);

        const std::string down = std::string("down ") + at::exitMore + "\n";
        const std::string up = std::string("up ") + at::exitMore + "\n";
        float lowest = more->getScaleX(), highest = lowest;
        const auto watch = [&](const std::string& script) {
            play(script);
            lowest = std::min(lowest, more->getScaleX());
            highest = std::max(highest, more->getScaleX());
        };
        for (int i = 1; i < taps; ++i) watch(down), watch(up);
        watch(down);  // the last press
        for (int frame = 0; frame < 6; ++frame) watch("frames 1\n");
        EXPECT_FLOAT_EQ(more->getScaleX(), 0.7f) << "the dip's bottom, 0.1 s after the last press";
        EXPECT_FLOAT_EQ(more->getScaleY(), 0.7f);
        watch(up);
        for (int frame = 0; frame < 12; ++frame) watch("frames 1\n");
        EXPECT_EQ(more->getScaleX(), 0.8f);
        EXPECT_EQ(more->getScaleY(), 0.8f);
        EXPECT_GT(lowest, 0.65f);
        EXPECT_LT(highest, 0.85f);
    }
}

TEST_F(OverlayTest, YesStopsTheLevelsEffectsThenFadesToTheLevelSelect) {
    const unsigned water = engine::Director::get().audio().playEffect("NFI_Water.mp3", true);
    ASSERT_NE(water, 0u);
    play("key back\n");
    const auto m = mark();
    play(tap(at::exitYes) + "wait 1\n");

    EXPECT_FALSE(isExitShow);
    const auto lines = since(m);
    std::vector<std::string> order;
    for (const std::string& line : lines) {
        const std::string text = line.substr(line.find(' ') + 1);
        if (text == "sound stopall" || text == "fade 0.5 LevelScreen" || text == "scene LevelScreen")
            order.push_back(text);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"sound stopall", "fade 0.5 LevelScreen", "scene LevelScreen"}));
    EXPECT_TRUE(engine::Director::get().audio().playing().empty());
    // Leaving does not touch "rectads": the level select writes it when built.
    EXPECT_EQ(countOf(m, kRectadsOn), 0u);
}

TEST_F(OverlayTest, TwoTapsWithinPointFourSecondsMakeOneCall) {
    struct Case {
        const char* button;
        const char* call;
    };
    for (const Case c : {Case{at::backButton, kRectadsOn}, Case{at::moreApps, "activity showMore"}}) {
        SCOPED_TRACE(c.button);
        enterTestLevel();
        const auto m = mark();
        play(tap(c.button) + "wait 0.2\n" + tap(c.button) + "wait 1\n");
        const auto presses = pressFrames(since(m, "sound"));
        ASSERT_EQ(presses.size(), 2u);
        EXPECT_EQ(framesOf(m, c.call), (std::vector<std::int64_t>{presses[0] + 24}));
    }
}

TEST_F(OverlayTest, BackKeyRightAfterABackTapOpensAtOnceAndTheWaitingCallDoesNothing) {
    const auto m = mark();
    play(tap(at::backButton) + "frames 3\n");
    const auto keyed = now();
    play("key back\nwait 1\n");
    EXPECT_EQ(framesOf(m, kRectadsOn), (std::vector<std::int64_t>{keyed}));
}

TEST_F(OverlayTest, ExitPopupLogsWhereEachTouchEnded) {
    play("key back\n");
    const auto m = mark();
    play(tap(at::exitMore));
    EXPECT_EQ(countOf(m, "log \"Vec2(scalefactorx*906,scalefactory*244)\""), 1u);
}

TEST_F(OverlayTest, ExitPopupIgnoresTapsWhileTheLoadingScreenRuns) {
    play("key back\n");
    isLoadingScreen = true;
    const auto m = mark();
    play(tap(at::exitMore) + tap(at::exitNo) + "wait 1.5\n");
    EXPECT_TRUE(isExitShow);
    EXPECT_TRUE(since(m, "activity").empty());
    EXPECT_TRUE(since(m, "store").empty());
}

TEST_F(OverlayTest, ALevelSqueezedToZeroHeightTakesNoTapUntilTheBannerReturns) {
    host::Options squeezed;
    squeezed.scaleRate = 0.0f;
    startHost(squeezed);
    const auto m = mark();
    play(tap(at::backButton) + tap(at::moreApps) + "wait 1\n");
    EXPECT_TRUE(since(m, "sound").empty());
    EXPECT_TRUE(since(m, "activity").empty());

    level->settingPanel->showCompletePopup();
    play("wait 0.4\n");
    ASSERT_TRUE(level->settingPanel->isCompletePopupOpen());
    const auto popup = mark();
    play(tap(at::popupMore) + tap(at::popupLevels) + "wait 1\n");
    EXPECT_TRUE(since(popup, "sound").empty());
    EXPECT_TRUE(since(popup, "activity").empty());

    // The back key has no point to convert: it still opens the popup, whose
    // buttons are out of reach as well.
    play("key back\n" + tap(at::exitNo) + tap(at::exitYes) + "wait 1\n");
    EXPECT_TRUE(isExitShow);
    EXPECT_TRUE(since(m, "fade").empty());

    // Once the activity writes the rate, the next banner refresh gives touches back.
    play("set scaleRate float 1\nwait 0.6\n" + tap(at::exitNo));
    EXPECT_FALSE(isExitShow);
    play(tap(at::popupLevels) + "wait 1\n");
    EXPECT_EQ(countOf(m, "scene LevelScreen"), 1u);
}

// Yes and no ask for the open-popup flag; more does not.
TEST_F(OverlayTest, YesAndNoAnswerOnlyWhileTheFlagIsSetAndMoreAlways) {
    play("key back\n");
    isExitShow = false;
    const auto m = mark();
    play(tap(at::exitYes) + tap(at::exitNo) + tap(at::exitMore) + "wait 1.5\n");
    EXPECT_TRUE(since(m, "fade").empty());
    EXPECT_EQ(countOf(m, kRectadsOff), 0u);
    EXPECT_NE(findExitPopup(level->settingPanel), nullptr);
    EXPECT_EQ(countOf(m, "activity showMore"), 1u);
}

// A touch inside both the more box and the yes or no box acts on both, more
// first. Its more-apps call then waits on a popup that is going: no removes the
// popup at once, yes at the end of the fade, and either drops the call.
TEST_F(OverlayTest, ATouchOnMoreAndAnotherButtonActsOnBoth) {
    struct Case {
        const char* name;
        engine::Picture* (ExitPopoupView::*other)() const;
        bool leaves;
    };
    const Case cases[] = {{"yes", &ExitPopoupView::getYesButton, true}, {"no", &ExitPopoupView::getNoButton, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterTestLevel();
        play("key back\n");
        ExitPopoupView* popup = findExitPopup(level->settingPanel);
        ASSERT_NE(popup, nullptr);
        (popup->*c.other)()->setPosition(popup->getMoreButton()->getPosition());
        engine::RefPtr<ExitPopoupView> keep(popup);  // to look at it once it is gone
        const auto m = mark();
        play(tap(at::exitMore));

        EXPECT_EQ(popup->isScheduled<&ExitPopoupView::more_app>(), c.leaves);
        EXPECT_FALSE(isExitShow);
        EXPECT_EQ(countOf(m, "fade 0.5 LevelScreen"), c.leaves ? 1u : 0u);
        EXPECT_EQ(findExitPopup(level->settingPanel) != nullptr, c.leaves);
        play("wait 1.5\n");
        EXPECT_EQ(countOf(m, "activity showMore"), 0u);
    }
}

// Only the device back key (6) means anything to the panel and the popup: any
// other key neither opens a popup nor drops the waiting more-apps call.
TEST_F(OverlayTest, OtherKeysLeaveThePanelAndThePopupAlone) {
    engine::Director::get().audio().playEffect("NFI_Water.mp3", true);
    const auto m = mark();
    play("key 4\nkey 82\n");
    EXPECT_FALSE(isExitShow);
    EXPECT_EQ(findExitPopup(level->settingPanel), nullptr);

    play("key back\n");
    const auto tapped = now();
    play(tap(at::exitMore) + "key 4\nkey 82\nwait 1.5\n");
    EXPECT_EQ(framesOf(m, "activity showMore"), (std::vector<std::int64_t>{tapped + 60}));
    EXPECT_EQ(countOf(m, "sound stopall"), 0u);
    EXPECT_FALSE(engine::Director::get().audio().playing().empty());
}
