// The splash: its timeline, its animations and the input it ignores.
#include <gmock/gmock.h>

#include "screens/StartScreen.h"
#include "shell_support.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace shell;

TEST(Splash, TimelineFromBuildToTitle) {
    auto h = play("wait 5.9");
    EXPECT_THAT(h->linesOf("scene"), ElementsAre("0.000 scene StartScreen", "5.800 scene MainScreen"));
    EXPECT_EQ(firstFrame(*h, "store", "set rectads false"), 0);
    EXPECT_EQ(firstFrame(*h, "store", "flush"), 0);

    // The build's banner call still shows the default tag; every refresh (2 s) shows 100.
    std::vector<std::string> splashBanner;
    for (const auto& l : linesWith(*h, "log", "Name -> "))
        if (frameOf(l) < 348) splashBanner.push_back(l);
    EXPECT_THAT(splashBanner, ElementsAre("0.000 log \"Name ->  Tag-> -1 Scale->1.000000\"",
                                          "2.000 log \"Name ->  Tag-> 100 Scale->1.000000\"",
                                          "4.000 log \"Name ->  Tag-> 100 Scale->1.000000\""));
    // The splash writes no position log.
    EXPECT_THAT(linesWith(*h, "log", "Vec2("), IsEmpty());
}

TEST(Splash, DotsClockAndProgressFollowTheirCycles) {
    auto h = play("");
    auto* splash = runningLayer<StartScreen>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getTag(), 100);
    EXPECT_EQ(splash->progressBar->getParent(), splash->progressBack);

    struct Moment {
        const char* wait;  // to reach this moment from the previous one
        double at;         // seconds since the build
        std::vector<float> dotScales;
    };
    const Moment moments[] = {
        {"wait 0.5", 0.5, {0, 0, 0}},   {"wait 1", 1.5, {1, 0, 0}},    {"wait 1", 2.5, {1, 1, 0}},
        {"wait 1", 3.5, {1, 1, 1}},     {"wait 0.75", 4.25, {0, 0, 0}}, {"wait 1", 5.25, {1, 0, 0}},
    };
    for (const Moment& m : moments) {
        more(*h, m.wait);
        std::vector<float> scales;
        for (auto* dot : splash->dotPictures) scales.push_back(dot->getScale());
        EXPECT_EQ(scales, m.dotScales) << "at " << m.at << " s";
        EXPECT_NEAR(splash->progressBar->getPercentage(), std::min(100.0, m.at / 5.7 * 100.0), 0.5)
            << "at " << m.at << " s";
    }
    // 0.3 s a frame from 1 to 10: at 5.25 s the second pass shows its eighth frame.
    EXPECT_EQ(splash->clock->getFile(), "StartScreen_Timer8.png");
    more(*h, "wait 0.5");
    EXPECT_EQ(splash->progressBar->getPercentage(), 100.0f);
}

TEST(Splash, TapsAndBackKeyChangeNothing) {
    auto h = play(
        "wait 1\n"
        "tap 512 384\n"
        "tap 512 73\n"
        "drag 100 100 900 700 0.5\n"
        "key back\n"
        "wait 1\n"
        "key back\n"
        "wait 4");
    EXPECT_THAT(h->linesOf("scene"), ElementsAre("0.000 scene StartScreen", "5.800 scene MainScreen"));
    EXPECT_THAT(h->linesOf("app"), IsEmpty());
    EXPECT_THAT(h->linesOf("sound"), IsEmpty());
    // Only the title, once it is up, speaks.
    for (const auto& line : h->linesOf("activity")) EXPECT_GE(frameOf(line), 348) << line;
}
