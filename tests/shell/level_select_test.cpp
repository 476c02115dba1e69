// The level select: picks and interstitials, pages and arrows, back button and key.
#include <gmock/gmock.h>

#include "app/globals.h"
#include "levels/placeholder/PlaceholderLevel.h"
#include "screens/LevelScreen.h"
#include "screens/MainScreen.h"
#include "shell_support.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace shell;

namespace {

// The screen is up from frame 396; kToLevelSelect ends before frame 422.
constexpr std::int64_t kFirstInput = 422;
// Both pages use these three x positions; slots count from 1, so slot 2 is kSlotX[1], at x 512.
constexpr float kSlotX[] = {212, 512, 812};

std::string tapLevelSlot(int slot) { return "tap " + std::to_string(kSlotX[slot - 1]) + " 368\n"; }
constexpr std::string_view kTapNext = "tap 989 368\n";
constexpr std::string_view kTapPrev = "tap 35 368\n";
constexpr std::string_view kTapBack = "tap 75 699\n";

// Where level button `level` sits when page `page` shows.
float buttonX(int level, int page) {
    // Pages lie 1024 points apart. Level 5 has slot x 512 on page 2, so it sits at 512 while page
    // 2 shows and at 1536 while page 1 does; level 1 moves from 212 to -812.
    const float slot = kSlotX[(level - 1) % 3];
    const int pageOfButton = level <= 3 ? 1 : 2;
    return slot + 1024.0f * static_cast<float>(pageOfButton - page);
}

// Holds only once the slides have ended, since it compares resting positions. Opacity 255 marks
// the arrow that can be used, 100 the dimmed one.
void expectPage(const LevelScreen& screen, int page) {
    EXPECT_EQ(whichLevelScreen, page);
    EXPECT_EQ(screen.nextArrow->getOpacity(), page == 1 ? 255 : 100);
    EXPECT_EQ(screen.prevArrow->getOpacity(), page == 1 ? 100 : 255);
    for (int level = 1; level <= 6; ++level) {
        EXPECT_NEAR(screen.levelButtons[level - 1]->getPositionX(), buttonX(level, page), 0.01) << "button " << level;
        EXPECT_EQ(screen.levelButtons[level - 1]->getPositionY(), 368.0f);
    }
}

// The level the running scene shows, when it is still a stand-in; 0 otherwise.
int placeholderShown() {
    // The cast gives null for a level with a class of its own, which is how the 0 comes about.
    auto* level = runningLayer<PlaceholderLevel>();
    return level ? level->level() : 0;
}

// A store that has seen one run already.
host::Options laterRun(const TempStore& store) {
    // The braces around play() destroy the first host before the options are returned, so its run
    // is over when the caller starts the next on the same file. The TempStore must outlive that
    // run, because its destructor deletes the folder.
    host::Options o;
    o.storePath = store.path();
    { play("", o); }
    return o;
}

}  // namespace

TEST(LevelSelect, OpensOnPageOneAndSpeaks) {
    auto h = play(kToLevelSelect);
    auto* screen = runningLayer<LevelScreen>();
    ASSERT_NE(screen, nullptr);
    expectPage(*screen, 1);
    EXPECT_TRUE(screen->nextArrow->isFlippedX());
    EXPECT_EQ(linesWith(*h, "activity", "\"Select A Level\"").size(), 1u);
    // The play tap lands in frame 360 and the level select follows 36 frames later, so the speech
    // belongs to the frame that builds the screen.
    EXPECT_EQ(firstFrame(*h, "activity", "Select A Level"), 396);
}

TEST(LevelSelect, FreshInstallSkipsTheInterstitialOnlyOnTheFirstPick) {
    TempStore store;
    host::Options o;
    o.storePath = store.path();
    o.fresh = true;
    auto h = play(std::string(kToLevelSelect) + tapLevelSlot(1) + "wait 1.5", o);
    EXPECT_THAT(linesWith(*h, "activity", "showInterstitial"), IsEmpty());
    EXPECT_FALSE(isStartedFirstTime);
    EXPECT_EQ(whichLevelSelected, 1);
    EXPECT_EQ(firstFrame(*h, "fade", "0.5"), kFirstInput + 30);

    // Back on the level select in the same run, the next pick asks for one.
    engine::Director::get().replaceScene(LevelScreen::createScene());
    more(*h, "wait 0.5\n" + tapLevelSlot(2) + "wait 1.5");
    const auto ads = linesWith(*h, "activity", "showInterstitial");
    ASSERT_EQ(ads.size(), 1u);
    // back() takes the sound of the second pick, as the trace still holds the first one's. The ad
    // request follows its pick by one frame.
    EXPECT_EQ(frameOf(ads[0]), frameOf(linesWith(*h, "sound", "buttons.mp3").back()) + 1);
}

TEST(LevelSelect, LaterRunPickTimeline) {
    TempStore store;
    auto h = play(std::string(kToLevelSelect) + tapLevelSlot(3) + "wait 1.5", laterRun(store));
    // With the tap at 422, the ad is due at 423, the fade at 452 and the new scene at 482, when
    // the 30 frames of the fade are over.
    const std::int64_t tap = kFirstInput;
    EXPECT_EQ(firstFrame(*h, "sound", "stopall"), tap);
    EXPECT_EQ(firstFrame(*h, "sound", "buttons.mp3"), tap);
    EXPECT_EQ(firstFrame(*h, "activity", "showInterstitial"), tap + 1);
    EXPECT_EQ(firstFrame(*h, "fade", "0.5"), tap + 30);
    EXPECT_EQ(whichLevelSelected, 3);
    EXPECT_EQ(h->linesOf("fade").size(), 1u);
    const auto scenes = h->linesOf("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(frameOf(scenes.back()), tap + 60);
    EXPECT_NE(withoutTime(scenes.back()), "scene LevelScreen");
}

TEST(LevelSelect, SecondPickWithinHalfASecondChangesTheLevelNotTheTime) {
    auto h = play(std::string(kToLevelSelect) + tapLevelSlot(1) + "wait 0.2\n" + tapLevelSlot(2) + "wait 1.5");
    // A tap takes 2 frames and "wait 0.2" takes 12, so the second pick lands in frame 436. The
    // fade still starts at 452, counted from the first pick, and not at 466.
    const std::int64_t second = kFirstInput + 2 + 12;
    EXPECT_EQ(linesWith(*h, "sound", "stopall").size(), 2u);
    EXPECT_EQ(linesWith(*h, "sound", "buttons.mp3").size(), 2u);
    // The first pick of this fresh install cleared the flag; the second asks for an ad.
    EXPECT_EQ(linesWith(*h, "activity", "showInterstitial").size(), 1u);
    EXPECT_EQ(firstFrame(*h, "activity", "showInterstitial"), second + 1);
    EXPECT_EQ(h->linesOf("fade").size(), 1u);
    EXPECT_EQ(firstFrame(*h, "fade", "0.5"), kFirstInput + 30);
    EXPECT_EQ(whichLevelSelected, 2);
    // A level with a class of its own makes this 0, and then only whichLevelSelected above can be
    // checked.
    if (int shown = placeholderShown()) {
        EXPECT_EQ(shown, 2);
    }
}

TEST(LevelSelect, SameButtonTwiceWhilePressedPicksOnce) {
    // The second tap comes in frame 430, 8 frames after the first, while the button still runs its
    // press, so it adds no sound and no second fade.
    auto h = play(std::string(kToLevelSelect) + tapLevelSlot(1) + "wait 0.1\n" + tapLevelSlot(1) + "wait 1.5");
    EXPECT_EQ(linesWith(*h, "sound", "buttons.mp3").size(), 1u);
    EXPECT_EQ(linesWith(*h, "sound", "stopall").size(), 1u);
    EXPECT_EQ(h->linesOf("fade").size(), 1u);
}

TEST(LevelSelect, PagesSlideAndTheArrowsLockForOneSecond) {
    auto h = play(std::string(kToLevelSelect) + std::string(kTapNext));
    auto* screen = runningLayer<LevelScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(whichLevelScreen, 2);
    EXPECT_EQ(screen->nextArrow->getOpacity(), 100);
    EXPECT_EQ(screen->prevArrow->getOpacity(), 255);
    // Sounds of the title are in the trace too, all from before frame 422; nothing later means
    // that the arrow itself is silent.
    for (const auto& line : h->linesOf("sound")) EXPECT_LT(frameOf(line), kFirstInput) << line;

    more(*h, "wait 0.5\n" + std::string(kTapPrev));  // locked: the next arrow still runs its press
    EXPECT_EQ(whichLevelScreen, 2);
    more(*h, "wait 1.5");
    expectPage(*screen, 2);

    more(*h, kTapNext);  // dimmed on page 2
    more(*h, "wait 0.2");
    expectPage(*screen, 2);

    more(*h, std::string(kTapPrev) + "wait 2");
    expectPage(*screen, 1);
}

TEST(LevelSelect, PreviousArrowDuringTheSlideAddsItsMoveToTheFirst) {
    // The previous arrow is tapped in frame 490, 68 frames after the next arrow: past the
    // one-second lock, but with the first slide still moving.
    auto h = play(std::string(kToLevelSelect) + std::string(kTapNext) + "wait 1.1\n" + std::string(kTapPrev));
    auto* screen = runningLayer<LevelScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(whichLevelScreen, 1);
    more(*h, "wait 0.5");  // the first slide has ended, the second is under way
    // The first slide alone would leave button 1 at 212 - 1024 = -812. Being to the right of -712
    // shows that the second move is already taking it back.
    EXPECT_GT(screen->levelButtons[0]->getPositionX(), buttonX(1, 2) + 100.0f);
    more(*h, "wait 2");
    // The two moves, -1024 and +1024, cancel out, so the buttons end exactly on their page 1
    // places although the slides overlapped.
    expectPage(*screen, 1);
}

// Both leave for the title during the 0.5 s before the level would open; only the
// button forgets the pick, and the still-running screen's timer then opens nothing.
TEST(LevelSelect, BackButtonAndBackKeyBothCancelAPendingPick) {
    struct Case {
        const char* name;
        std::string leave;
        int selectedAfter;
        bool clicks;
    };
    const Case cases[] = {
        {"back key", "key back\n", 1, false},
        {"back button", std::string(kTapBack), 0, true},
    };
    for (const Case& c : cases) {
        auto h = play(std::string(kToLevelSelect) + tapLevelSlot(1) + "wait 0.1\n" + c.leave + "wait 2");
        // Frame 430 is ahead of the pick's own fade, due at 452. The 2 s wait runs past that
        // frame, so a pick that survived would add a second fade line.
        const std::int64_t leaveFrame = kFirstInput + 2 + 6;
        EXPECT_THAT(untimed(h->linesOf("fade")), ElementsAre("fade 0.5 MainScreen")) << c.name;
        EXPECT_EQ(firstFrame(*h, "fade", "MainScreen"), leaveFrame) << c.name;
        EXPECT_EQ(withoutTime(h->linesOf("scene").back()), "scene MainScreen") << c.name;
        EXPECT_EQ(whichLevelSelected, c.selectedAfter) << c.name;
        EXPECT_EQ(linesWith(*h, "sound", "btnClick.mp3").size(), c.clicks ? 1u : 0u) << c.name;
        EXPECT_NE(runningLayer<MainScreen>(), nullptr) << c.name;
    }
}

TEST(LevelSelect, OtherKeysLeaveAPendingPickAlone) {
    // Only "key back" leaves this screen; keys given by these numbers must neither cancel the pick
    // nor delay its fade, still due at frame 452.
    auto h = play(std::string(kToLevelSelect) + tapLevelSlot(1) + "wait 0.1\nkey 4\nkey 82\nwait 1.5");
    EXPECT_EQ(linesWith(*h, "sound", "stopall").size(), 1u);  // the pick's own
    ASSERT_EQ(h->linesOf("fade").size(), 1u);
    EXPECT_EQ(firstFrame(*h, "fade", "0.5"), kFirstInput + 30);
    EXPECT_THAT(linesWith(*h, "fade", "MainScreen"), IsEmpty());
}

TEST(LevelSelect, MoreAppsOpensThePageHalfASecondLater) {
    auto h = play(std::string(kToLevelSelect) + "tap 956 699\nwait 1");
    EXPECT_EQ(firstFrame(*h, "sound", "btnClick.mp3"), kFirstInput);
    EXPECT_EQ(firstFrame(*h, "activity", "showMore"), kFirstInput + 30);
    EXPECT_EQ(linesWith(*h, "activity", "showMore").size(), 1u);
}

TEST(LevelSelect, ReturningFromALevelShowsThePageLeftAndSpeaksAgain) {
    // The 2 s wait lets the slide finish, so that slot 1 holds level 4 when it is tapped.
    auto h = play(std::string(kToLevelSelect) + std::string(kTapNext) + "wait 2\n" + tapLevelSlot(1) + "wait 1.5");
    EXPECT_EQ(whichLevelSelected, 4);
    engine::Director::get().replaceSceneWithFade(0.5, LevelScreen::createScene());
    more(*h, "wait 1");
    auto* screen = runningLayer<LevelScreen>();
    ASSERT_NE(screen, nullptr);
    // The new screen takes its page from the global whichLevelScreen, which outlives the scene
    // that set it to 2.
    expectPage(*screen, 2);
    EXPECT_EQ(linesWith(*h, "activity", "\"Select A Level\"").size(), 2u);
}

TEST(LevelSelect, WithoutTheActivityTheGameGoesOnSilently) {
    host::Options o;
    o.activity = false;
    // Goes through the callers of the activity in turn: title speech, more apps on both screens,
    // the level select's speech and two picks, the second of which would ask for an ad.
    auto h = play(std::string(kToTitle) + "tap 963 708\nwait 0.5\ntap 535 174\nwait 1\n" +
                      "tap 956 699\nwait 1\n" + tapLevelSlot(1) + "wait 0.2\n" + tapLevelSlot(2) + "wait 1.5",
                  o);
    EXPECT_THAT(h->linesOf("activity"), IsEmpty());
    EXPECT_EQ(whichLevelSelected, 2);
    EXPECT_EQ(h->linesOf("fade").size(), 1u);
    EXPECT_EQ(engine::Director::get().bridge().registry().classRefsHeld(), 0);
    EXPECT_FALSE(h->hasErrorLines());
}
