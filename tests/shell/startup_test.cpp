// Start-up and the application's lifecycle, played through the host.
#include <gmock/gmock.h>

#include "app/globals.h"
#include "screens/StartScreen.h"
#include "shell_support.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace shell;

TEST(StartUp, LogsItsOwnNameAndSetsUpTheViewAndDesignSpace) {
    auto h = play("");
    // ElementsAre with one element also demands that start-up writes no other line of this kind.
    EXPECT_THAT(h->linesOf("android"), ElementsAre("0.000 android 3 main \"quenmorrow_main\""));

    auto& d = engine::Director::get();
    ASSERT_NE(d.getOpenGLView(), nullptr);
    EXPECT_EQ(d.getOpenGLView()->getName(), "Glimmerfold");
    const engine::GLContextAttrs& a = d.glContextAttrs();
    // Compared as vectors so that a mismatch prints all six values together, in the order red,
    // green, blue, alpha, depth, stencil.
    EXPECT_EQ((std::vector<int>{a.red, a.green, a.blue, a.alpha, a.depth, a.stencil}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));
    EXPECT_FALSE(d.isDisplayStats());
    EXPECT_DOUBLE_EQ(d.animationInterval(), 1.0 / 60.0);
    EXPECT_EQ(d.getWinSize(), engine::Size(1024, 768));
    EXPECT_THAT(h->linesOf("scene"), ElementsAre("0.000 scene StartScreen"));
}

TEST(StartUp, KeepsTheViewThePlatformMadeBeforeIt) {
    // As the window does, and a device's glue: the view exists, sized to the window.
    host::Host h;
    // The host is constructed but not started yet: the view has to be in place before start(),
    // which creates one only when the Director has none.
    auto& d = engine::Director::get();
    engine::GLView* made = engine::GLView::create("Glimmerfold", {1280, 800});
    d.setOpenGLView(made);
    ASSERT_TRUE(h.start()) << h.error();
    // Compares pointers, so an equal view made anew would fail as well. The frame keeps the
    // window's 1280 by 800 while the game goes on working in 1024 by 768.
    EXPECT_EQ(d.getOpenGLView(), made);
    EXPECT_EQ(d.getOpenGLView()->getFrameSize(), engine::Size(1280, 800));
    EXPECT_EQ(d.getWinSize(), engine::Size(1024, 768)) << "the game still sees the design size";
}

TEST(StartUp, FreshInstallMakesTheFirstLaunchMoveOnceAcrossRuns) {
    // Declared outside both blocks so that the file survives the first host, which is destroyed at
    // the end of its block before the second one opens the same path.
    TempStore store;
    {
        host::Options o;
        o.storePath = store.path();
        o.fresh = true;
        auto h = play("", o);
        EXPECT_TRUE(isStartedFirstTime);
        // Written without a flush of its own: the splash's flush right after persists it.
        EXPECT_THAT(untimed(h->linesOf("store")),
                    ElementsAre("store set isFirstTime true", "store set rectads false", "store flush"));
    }
    {
        host::Options o;
        o.storePath = store.path();
        auto h = play("", o);
        EXPECT_FALSE(isStartedFirstTime);
        // The flag is already in the store, so the second run must not write it again; a new write
        // would make every launch look like the first.
        EXPECT_THAT(linesWith(*h, "store", "isFirstTime"), IsEmpty());
    }
}

TEST(StartUp, EveryRunStartsFromTheLoadTimeGlobals) {
    // Each value differs from the one expected after play(), so a global that start-up fails to
    // reset is caught here.
    whichLevelSelected = 4;
    whichLevelScreen = 2;
    isExitShow = true;
    viewScaleY = 0.5f;
    strVocalLang = "fr-fr";
    auto h = play("");
    EXPECT_EQ(whichLevelSelected, 0);
    EXPECT_EQ(whichLevelScreen, 1);
    EXPECT_FALSE(isExitShow);
    EXPECT_EQ(strVocalLang, "en-us");
    EXPECT_FLOAT_EQ(viewScaleY, 1.0f);  // read back from "scaleRate" by the splash
}

TEST(Lifecycle, BackgroundFreezesTheSplashAndForegroundResumesWithoutCatchUp) {
    // The background begins at frame 60 and ends at 60 + 420 = 480. The title, due at 348, comes
    // at 768, which is 12.800 s.
    auto h = play("wait 1\nbackground\nwait 7\nforeground\nwait 6");
    // 7 s in the background move the title's arrival from 5.800 by exactly 7 s.
    EXPECT_THAT(h->linesOf("scene"), ElementsAre("0.000 scene StartScreen", "12.800 scene MainScreen"));
    EXPECT_THAT(untimed(h->linesOf("loop")), ElementsAre("loop stop", "loop start"));
    EXPECT_EQ(firstFrame(*h, "loop", "stop"), 60);
    EXPECT_EQ(firstFrame(*h, "loop", "start"), 480);
    EXPECT_EQ(firstFrame(*h, "music", "pause"), 60);
    EXPECT_EQ(firstFrame(*h, "music", "resume"), 480);
    EXPECT_EQ(firstFrame(*h, "sound", "pauseall"), 60);
    EXPECT_EQ(firstFrame(*h, "sound", "resumeall"), 480);
}

TEST(Lifecycle, TheProgressBarStandsStillInTheBackground) {
    auto h = play("wait 2\nbackground");
    auto* splash = runningLayer<StartScreen>();
    ASSERT_NE(splash, nullptr);
    const float before = splash->progressBar->getPercentage();
    EXPECT_GT(before, 0.0f);
    more(*h, "wait 10");
    // Exact equality is right for these floats: with the loop stopped no action takes a step, so
    // the value is not computed again.
    EXPECT_EQ(splash->progressBar->getPercentage(), before);
    more(*h, "foreground\nwait 1");
    EXPECT_GT(splash->progressBar->getPercentage(), before);
    // Three seconds in the foreground give about 53 of 100 on the 5.7 s bar. Had the 10 s in the
    // background been counted, it would be full.
    EXPECT_LT(splash->progressBar->getPercentage(), 100.0f);
}
