// The banner squeeze that every screen applies, and its refresh.
#include <gmock/gmock.h>

#include "screens/MainScreen.h"
#include "screens/StartScreen.h"
#include "shell_support.h"

using ::testing::IsEmpty;
using namespace shell;

namespace {
host::Options banner(float scaleRate, bool top) {
    host::Options o;
    o.scaleRate = scaleRate;
    o.bannerTop = top;
    return o;
}
}  // namespace

TEST(Banner, UnsqueezedLayerAnchoredAtTheTopChangesNothing) {
    auto h = play("", banner(1.0f, false));
    auto* splash = runningLayer<StartScreen>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    EXPECT_EQ(splash->getScaleY(), 1.0f);
    EXPECT_EQ(splash->convertToNodeSpace({300, 700}), engine::Vec2(300, 700));
}

// The squeeze frees the banner's strip at one edge and keeps the other in place;
// a window point converts back into the layer's design points.
TEST(Banner, SqueezeKeepsOneEdgeAndConvertsTouchesBack) {
    struct Case {
        bool top;
        float keptEdgeY, keptEdgeLayerY;  // an edge that stays where it is
        float movedEdgeY, movedEdgeLayerY;
    };
    const Case cases[] = {
        {true, 0.0f, 0.0f, 691.2f, 768.0f},
        {false, 768.0f, 768.0f, 76.8f, 0.0f},
    };
    for (const Case& c : cases) {
        auto h = play("", banner(0.9f, c.top));
        auto* splash = runningLayer<StartScreen>();
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(splash->getAnchorPoint(), engine::Vec2(0.5f, c.top ? 0.0f : 1.0f));
        EXPECT_FLOAT_EQ(splash->getScaleY(), 0.9f);
        EXPECT_EQ(splash->getScaleX(), 1.0f);
        EXPECT_EQ(splash->getPosition(), engine::Vec2(0, 0));
        EXPECT_NEAR(splash->convertToWorldSpace({512, c.keptEdgeLayerY}).y, c.keptEdgeY, 1e-3);
        EXPECT_NEAR(splash->convertToWorldSpace({512, c.movedEdgeLayerY}).y, c.movedEdgeY, 1e-3);
        EXPECT_NEAR(splash->convertToNodeSpace({512, c.movedEdgeY}).y, c.movedEdgeLayerY, 1e-3);
        if (c.top) {
            EXPECT_NEAR(splash->convertToNodeSpace({512, 691}).y, 767.78f, 0.01);
        }
        EXPECT_THAT(linesWith(*h, "log", "Scale->0.900000"), ::testing::SizeIs(1));
    }
}

// Title play button: layer box y 119..229. A tap hits it only where the squeezed
// layer shows it, not where the unsqueezed design would have it.
TEST(Banner, TapsHitWhereTheSqueezedButtonIs) {
    struct Case {
        bool top;
        float y;
        bool hits;
    };
    const Case cases[] = {
        {true, 110, true},    // layer y 122
        {true, 215, false},   // layer y 239
        {false, 270, true},   // layer y 215
        {false, 150, false},  // layer y 81
    };
    for (const Case& c : cases) {
        auto h = play(std::string(kToTitle) + "tap 535 " + std::to_string(c.y) + "\nwait 1", banner(0.9f, c.top));
        EXPECT_EQ(linesWith(*h, "sound", "button_press.mp3").size(), c.hits ? 1u : 0u)
            << (c.top ? "top" : "bottom") << " banner, tap at y " << c.y;
        EXPECT_EQ(linesWith(*h, "scene", "LevelScreen").size(), c.hits ? 1u : 0u);
    }
}

TEST(Banner, TitleFollowsTheActivityWithinHalfASecond) {
    auto h = play(kToTitle);
    auto* title = runningLayer<MainScreen>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    more(*h, "set banner_pos_top bool true\nset scaleRate float 0.8\nwait 0.5");
    EXPECT_EQ(title->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(title->getScaleY(), 0.8f);
}

TEST(Banner, AbsentScaleRateHidesEverythingUntilTheActivityWritesIt) {
    auto h = play(std::string(kToTitle) + "set scaleRate float 0\nwait 0.5\ntap 535 174\nwait 1");
    EXPECT_THAT(linesWith(*h, "sound", "button_press.mp3"), IsEmpty());
    more(*h, "set scaleRate float 1\nwait 0.5\ntap 535 174\nwait 1");
    EXPECT_EQ(linesWith(*h, "scene", "LevelScreen").size(), 1u);
}

TEST(Banner, EachRefreshLogsTagOneHundred) {
    // The title has two refreshes (0.5 s and 10 s) besides the two calls of its
    // build, which show -1 and then 100.
    auto h = play(std::string(kToTitle) + "wait 10");
    std::vector<std::string> titleLines;
    for (const auto& l : linesWith(*h, "log", "Name -> "))
        if (frameOf(l) >= 348) titleLines.push_back(withoutTime(l));
    ASSERT_GE(titleLines.size(), 2u);
    EXPECT_EQ(titleLines[0], "log \"Name ->  Tag-> -1 Scale->1.000000\"");
    for (std::size_t i = 1; i < titleLines.size(); ++i)
        EXPECT_EQ(titleLines[i], "log \"Name ->  Tag-> 100 Scale->1.000000\"") << i;
    // Built in frame 348, so its actions count from frame 349; watched up to frame
    // 959: the fast refresh at 349 + 30 k for k = 1 to 20, the slow one at 349 + 600.
    EXPECT_EQ(titleLines.size(), 2u + 20u + 1u);
}
