// The level table and the frame every level is built with, whatever class it is.
#include <gmock/gmock.h>

#include "app/globals.h"
#include "levels/levels.h"
#include "shell_support.h"

using ::testing::IsEmpty;
using namespace shell;

TEST(Levels, OneToSixAreBuiltAndNothingElse) {
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(isLevelBuilt(n)) << n;
    for (int n : {-1, 0, 7, 100}) {
        EXPECT_FALSE(isLevelBuilt(n)) << n;
        EXPECT_EQ(createLevelScene(n), nullptr) << n;
    }
}

// Started straight in a level: the frame's steps and the level's banner period.
TEST(Levels, EachLevelRunsTheScreenFrameWithItsBannerPeriod) {
    const double periods[] = {0.5, 0.5, 0.5, 10.0, 1.0, 1.0};
    for (int n = 1; n <= 6; ++n) {
        host::Options o;
        o.level = n;
        auto h = play("wait 10", o);
        EXPECT_EQ(whichLevelSelected, n);
        ASSERT_EQ(h->linesOf("scene").size(), 1u) << n;
        EXPECT_EQ(frameOf(h->linesOf("scene")[0]), 0) << n;
        EXPECT_EQ(firstFrame(*h, "store", "set rectads false"), 0) << n;

        auto* level = dynamic_cast<engine::Layer*>(engine::Director::get().getRunningScene()->getChildren().front());
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->getTag(), 100) << n;

        const auto banner = linesWith(*h, "log", "Name -> ");
        ASSERT_FALSE(banner.empty()) << n;
        EXPECT_THAT(banner.front(), ::testing::HasSubstr("Tag-> -1 ")) << n;
        // Refreshes at k * period for k >= 1 up to frame 599.
        const auto refreshes = static_cast<std::size_t>(599 / std::llround(periods[n - 1] * 60));
        EXPECT_EQ(banner.size(), 1 + refreshes) << "level " << n;
        EXPECT_FALSE(h->hasErrorLines()) << "level " << n;
    }
}

TEST(Levels, AnUnbuiltLevelNumberIsAUsageError) {
    host::Options o;
    o.level = 7;
    host::Host h(o);
    EXPECT_FALSE(h.start());
    EXPECT_THAT(h.error(), ::testing::HasSubstr("7"));
}
