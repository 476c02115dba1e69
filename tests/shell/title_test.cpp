// The title screen: speech, play, more apps and the back key.
#include <gmock/gmock.h>

#include "app/globals.h"
#include "screens/MainScreen.h"
#include "shell_support.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace shell;

namespace {
constexpr std::int64_t kTitleBuilt = 348;  // the splash's 5.8 s
}

TEST(Title, SpeaksItsTitleAfterStoppingAnySpeech) {
    whichLevelScreen = 2;
    auto h = play(kToTitle);
    EXPECT_THAT(h->linesOf("activity"), ElementsAre("5.800 activity StopTextToSpeech",
                                                    "5.800 activity PlayTextToSpeech \"Quenmorrow\""));
    EXPECT_EQ(whichLevelScreen, 1);
    auto* title = runningLayer<MainScreen>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getTag(), 100);
}

TEST(Title, SecondPlayTapMakesItsOwnBurstButDoesNotMoveTheRedirect) {
    auto h = play(std::string(kToTitle) + "tap 535 174\nwait 0.2\ntap 540 180\nwait 1");
    EXPECT_THAT(untimed(h->linesOf("particle")),
                ElementsAre("particle \"bellNotes.plist\" 535 174", "particle \"bellNotes.plist\" 540 180"));
    const auto presses = linesWith(*h, "sound", "button_press.mp3");
    ASSERT_EQ(presses.size(), 2u);
    const std::int64_t firstTap = frameOf(presses[0]);
    EXPECT_EQ(firstTap, 360);
    EXPECT_THAT(h->linesOf("scene"), ElementsAre("0.000 scene StartScreen", "5.800 scene MainScreen",
                                                 "6.600 scene LevelScreen"));
    EXPECT_EQ(firstFrame(*h, "scene", "LevelScreen") - firstTap, 36);
    EXPECT_THAT(linesWith(*h, "log", "Vec2("),
                ElementsAre(::testing::HasSubstr("\"Vec2(POSX*535,POSY*174)\""),
                            ::testing::HasSubstr("\"Vec2(POSX*540,POSY*180)\"")));
}

// The more-apps button is hit-tested where and as large as it is at that moment:
// it bounces 50 points down and back in its first 1.5 s, then pulses to 1.1.
TEST(Title, MoreAppsFollowsTheButtonThroughBounceAndPulse) {
    struct Case {
        double age;  // seconds since the title was built
        float x, y;
        bool hits;
    };
    const Case cases[] = {
        {0.2, 963, 708, true},  {0.2, 963, 630, false},  // at rest
        {1.0, 963, 630, true},                            // at the bottom of the bounce
        {0.2, 1027, 708, false}, {2.0, 1027, 708, true},  // at the top of the pulse
    };
    for (const Case& c : cases) {
        const std::int64_t tapFrame = kTitleBuilt + std::llround(c.age * 60);
        auto h = play("frames " + std::to_string(tapFrame) + "\ntap " + std::to_string(c.x) + " " +
                      std::to_string(c.y) + "\nwait 0.5");
        const auto calls = linesWith(*h, "activity", "showMore");
        EXPECT_EQ(calls.size(), c.hits ? 1u : 0u) << "at " << c.age << " s, (" << c.x << ", " << c.y << ")";
        if (c.hits && !calls.empty()) {
            EXPECT_EQ(frameOf(calls[0]), tapFrame);
        }
        EXPECT_THAT(h->linesOf("sound"), IsEmpty());
    }
}

TEST(Title, BackKeyEndsTheAppEvenWithTheRedirectPending) {
    auto h = play(std::string(kToTitle) + "tap 535 174\nwait 0.2\nkey back\nwait 2");
    EXPECT_TRUE(h->ended());
    EXPECT_EQ(h->linesOf("app").size(), 1u);
    EXPECT_THAT(linesWith(*h, "scene", "LevelScreen"), IsEmpty());
    const std::int64_t keyFrame = 360 + 2 + 12;
    EXPECT_EQ(firstFrame(*h, "sound", "stopall"), keyFrame);
    EXPECT_EQ(firstFrame(*h, "app", "end"), keyFrame);
}

TEST(Title, OtherKeysDoNothing) {
    auto h = play(std::string(kToTitle) + "key 4\nkey 82\nwait 1");
    EXPECT_FALSE(h->ended());
    EXPECT_THAT(h->linesOf("app"), IsEmpty());
}

// The title's animations, sampled at moments after the build: the star turns once
// every 0.5 s, the title unfolds in 0.8 s and then breathes, the doctor's frames
// change every 0.5 s, and the eyes blink on their 6 s and 5 s cycles.
TEST(Title, AnimationsFollowTheirCycles) {
    struct Moment {
        double age;
        float starDegrees;  // modulo 360
        float titleScaleX;
        const char* doctorFrame;
        bool doctorEyes, girlEyes;
    };
    const Moment moments[] = {
        {0.15, 108, 0.20625f, "MS_Doctor1.png", true, true},
        {0.75, 180, 1.03125f, "MS_Doctor2.png", true, true},
        {1.20, 144, 1.05f, "MS_Doctor1.png", true, true},
        {5.90, 288, 1.0625f, "MS_Doctor2.png", true, false},
        {6.20, 144, 1.025f, "MS_Doctor1.png", false, false},
        {9.50, 0, 1.0125f, "MS_Doctor2.png", false, true},
        {10.60, 72, 1.075f, "MS_Doctor2.png", true, false},
    };
    for (const Moment& m : moments) {
        // The title's actions take their first step (elapsed 0) in the frame after
        // the one it entered in; "frames N" runs frames 0 to N - 1.
        auto h = play("frames " + std::to_string(kTitleBuilt + 2 + std::llround(m.age * 60)));
        auto* title = runningLayer<MainScreen>();
        ASSERT_NE(title, nullptr);
        EXPECT_NEAR(std::fmod(title->titleStar->getRotation() + 360.0f, 360.0f), m.starDegrees, 0.01) << m.age;
        EXPECT_NEAR(title->title->getScaleX(), m.titleScaleX, 1e-4) << m.age;
        EXPECT_EQ(title->title->getScaleY(), 1.0f);
        EXPECT_EQ(title->doctor->getFile(), m.doctorFrame) << m.age;
        EXPECT_EQ(title->doctorEyes->isVisible(), m.doctorEyes) << m.age;
        EXPECT_EQ(title->girlEyes->isVisible(), m.girlEyes) << m.age;
    }
}
