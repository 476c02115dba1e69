/*
 * Checks two basics end to end: a splash layer's one-shot timer replaces the running scene from
 * inside its own callback, and a picture takes its size from the catalog.
 */
#include "fixture.h"

namespace enginetest {
namespace {

using namespace engine;

TEST_F(EngineTest, SplashTimerFiresInFrame348AndTheTitleTakesOver) {
    Layer* splash = startScene();
    std::int64_t firedIn = -1;
    splash->scheduleOnce([&] {
        firedIn = director().frameIndex();
        director().replaceScene(makeScene());
    }, 5.8, &firedIn);
    // 5.8 s is 348 frames, and 349 calls cover frames 0 to 348.
    frames(349);
    EXPECT_EQ(firedIn, 348);
    EXPECT_EQ(rec.startingWith("scene"), (std::vector<std::string>{"scene TestLayer", "scene TestLayer"}));
    EXPECT_NE(director().getRunningScene()->getChildren().front(), splash);
}

TEST_F(EngineTest, PictureTakesItsSizeFromTheCatalog) {
    Picture* p = Picture::create("a.png");
    EXPECT_EQ(p->getContentSize(), Size(100, 50));
    EXPECT_TRUE(rec.startingWith("error").empty());
}

}  // namespace
}  // namespace enginetest
