// The in-house ad layer, put up directly: taps on the banner and the full ad, the
// close area, the small rectangle, the keys, and the ad numbers it draws.
#include <gmock/gmock.h>

#include "app/globals.h"
#include "overlays/InHouseAds.h"
#include "unreached_support.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class InHouseAdsTest : public UnreachedTest {
protected:
    void SetUp() override {
        ads = enter<InHouseAds>();
        ASSERT_NE(ads, nullptr);
    }

    // Shows the full ad and lets it grow to full size.
    void showFullAd() {
        ads->FullAdsShow();
        play("wait 1.1");
        ASSERT_EQ(ads->getFullAd()->getScaleX(), 1.0f);
    }

    InHouseAds* ads = nullptr;
};

// Points of the layer (window points: nothing squeezes it here).
constexpr const char* kOnBanner = "tap 100 20\n";  // inside the shown full ad as well
constexpr const char* kInCloseArea = "tap 900 680\n";
constexpr const char* kOnAdOnly = "tap 300 400\n";
constexpr const char* kOnCloseButton = "tap 997 750\n";

TEST_F(InHouseAdsTest, BuildsHiddenAndCallsNothing) {
    EXPECT_EQ(ads->getBannerAd()->getFile(), "BannerAd_and_8.png");
    EXPECT_EQ(ads->getBannerAd()->getPosition(), (engine::Vec2{512, 46}));
    EXPECT_EQ(ads->getFullAd()->getFile(), "FullAd_and_land_9.png");
    EXPECT_EQ(ads->getFullAd()->getScaleX(), 0.0f);
    EXPECT_EQ(ads->getFullAd()->getScaleY(), 0.0f);
    EXPECT_EQ(ads->getCloseButton()->getParent(), ads->getFullAd());
    EXPECT_EQ(ads->getCloseButton()->getPosition(), (engine::Vec2{997, 743}));
    play("wait 20");
    EXPECT_THAT(since(entryMark_, "activity"), IsEmpty());
    EXPECT_THAT(since(entryMark_, "store"), IsEmpty());
    // Nothing draws an ad number until someone starts the draws.
    EXPECT_EQ(AdsNo, 1);
    EXPECT_FALSE(host_->hasErrorLines()) << host_->trace();
}

TEST_F(InHouseAdsTest, TapsWhileTheFullAdIsHiddenOnlyReachTheBanner) {
    play(std::string(kOnAdOnly) + kInCloseArea + "wait 2");
    EXPECT_EQ(Whichadsclick, 0);
    EXPECT_EQ(whichAdds_open, 0);
    EXPECT_EQ(ads->getCloseButton()->getNumberOfRunningActions(), 0);

    play(kOnBanner);
    EXPECT_EQ(Whichadsclick, 1);
    EXPECT_EQ(whichAdds_open, 0);
    // Every touch end is logged, whatever it hit.
    EXPECT_THAT(since(entryMark_, "log"), ElementsAre("log \"Vec2(POSX*300,POSY*400)\"",
                                                      "log \"Vec2(POSX*900,POSY*680)\"",
                                                      "log \"Vec2(POSX*100,POSY*20)\""));
}

TEST_F(InHouseAdsTest, TapsOnTheShownFullAd) {
    showFullAd();
    struct Case {
        const char* tap;
        int click;
        int open;
        bool closes;
    };
    // The banner lies under the full ad: a tap there counts as both, the ad last.
    // The close area is fixed and does not cover the close button's picture.
    const Case cases[] = {
        {kOnAdOnly, 2, 1, false},
        {kOnBanner, 2, 1, false},
        {kOnCloseButton, 2, 1, false},
        {kInCloseArea, 0, 0, true},
    };
    for (const Case& c : cases) {
        Whichadsclick = 0;
        whichAdds_open = 0;
        play(c.tap);
        EXPECT_EQ(Whichadsclick, c.click) << c.tap;
        EXPECT_EQ(whichAdds_open, c.open) << c.tap;
        EXPECT_EQ(ads->isScheduled<&InHouseAds::closeAds>(), c.closes) << c.tap;
    }
}

TEST_F(InHouseAdsTest, TheCloseAreaPressesTheButtonAndClosesTheAdLater) {
    showFullAd();
    engine::Picture* button = ads->getCloseButton();
    engine::Picture* fullAd = ads->getFullAd();
    play("down 900 680");
    const std::int64_t tapped = host_->clockFrames();  // counted from the touch's frame
    play("up 900 680\n");

    struct Moment {
        std::int64_t frames;  // after the tap
        float button;         // < 0: not checked
        float ad;
        const char* then = "";
    };
    const Moment moments[] = {
        {6, 0.95f, 1.0f},
        {12, 0.9f, 1.0f},
        // A second tap while the close waits presses again but adds no second close
        // and does not move the first one.
        {24, 1.0f, 1.0f, "tap 900 680\n"},
        {46, -1, 1.0f},
        {63, 1.0f, 0.5f},
        {78, 1.0f, 0.0f},
    };
    for (const Moment& m : moments) {
        play("frames " + std::to_string(tapped + m.frames - host_->clockFrames()));
        if (m.button >= 0) {
            EXPECT_NEAR(button->getScaleX(), m.button, 0.02f) << m.frames << " frames after the tap";
        }
        EXPECT_NEAR(fullAd->getScaleX(), m.ad, 0.02f) << m.frames << " frames after the tap";
        EXPECT_NEAR(fullAd->getScaleY(), m.ad, 0.02f) << m.frames << " frames after the tap";
        play(m.then);
    }
    EXPECT_EQ(fullAd->getNumberOfRunningActions(), 0);
    // Closed: taps on its place do nothing again.
    play(kOnAdOnly);
    EXPECT_EQ(Whichadsclick, 0);
}

TEST_F(InHouseAdsTest, TheBackKeyDropsAWaitingCloseAndStopsTheSounds) {
    showFullAd();
    play(kInCloseArea);
    ASSERT_TRUE(ads->isScheduled<&InHouseAds::closeAds>());
    const auto m = mark();
    play("key 4\n");
    EXPECT_TRUE(ads->isScheduled<&InHouseAds::closeAds>());
    play("key back\nwait 2");
    EXPECT_FALSE(ads->isScheduled<&InHouseAds::closeAds>());
    EXPECT_EQ(ads->getFullAd()->getScaleX(), 1.0f);
    EXPECT_THAT(since(m, "sound"), ElementsAre("sound stopall"));
    EXPECT_THAT(since(m, "scene"), IsEmpty());
    EXPECT_FALSE(host_->ended());
}

TEST_F(InHouseAdsTest, TheSmallRectangleAnswersOnItsOwnBoxButTheCloseAreaStaysPut) {
    ads->showRectangleAds();
    engine::Picture* fullAd = ads->getFullAd();
    EXPECT_EQ(fullAd->getScaleX(), 0.29f);
    EXPECT_EQ(fullAd->getScaleY(), 0.33f);
    EXPECT_EQ(fullAd->getPosition(), (engine::Vec2{511, 363}));

    // Outside the small ad: neither the ad nor its close area answers.
    play(kInCloseArea);
    EXPECT_FALSE(ads->isScheduled<&InHouseAds::closeAds>());
    EXPECT_EQ(Whichadsclick, 0);
    play("tap 511 363");
    EXPECT_EQ(Whichadsclick, 2);
    EXPECT_EQ(whichAdds_open, 1);
}

TEST_F(InHouseAdsTest, AdNumbersAreDrawnOnAWholeSecondTimerAndTheBannerStaysTheSame) {
    // The host seeds the engine's generator afresh at start-up, so a generator with
    // the same seed predicts every draw: a number, then the wait before the next.
    engine::Random expected;
    ads->randomAds();
    // Frames run since the call. The first wait takes its first step, with no time
    // elapsed, in the first frame after the call; each later wait counts from the
    // frame of the draw before it.
    std::int64_t ran = 0;
    std::int64_t nextDraw = 1;
    for (int draw = 0; draw < 6; ++draw) {
        const int number = expected.uniformInt(1, 7);
        const int wait = expected.uniformInt(7, 13);
        nextDraw += 60 * wait;
        // The number holds to the last frame of its wait.
        play("frames " + std::to_string(nextDraw - 1 - ran));
        ran = nextDraw - 1;
        EXPECT_EQ(AdsNo, number) << "draw " << draw;
        EXPECT_EQ(ads->getAdNumber(), number) << "draw " << draw;
        EXPECT_EQ(ads->getBannerAd()->getFile(), "BannerAd_and_8.png");
        // Exactly two draws a turn so far: the director's generator is where the copy is.
        engine::Random probe = engine::Director::get().random();
        engine::Random copy = expected;
        EXPECT_EQ(probe.uniformInt(0, 1 << 30), copy.uniformInt(0, 1 << 30)) << "draw " << draw;
        // The next one arrives in the following frame.
        play("frames 1");
        ++ran;
        engine::Random moved = engine::Director::get().random();
        copy = expected;
        EXPECT_NE(moved.uniformInt(0, 1 << 30), copy.uniformInt(0, 1 << 30)) << "draw " << draw;
    }
}

TEST(InHouseAdsWindow, APortraitWindowGetsThePortraitFullAd) {
    host::Host h;
    ASSERT_TRUE(h.start()) << h.error();
    engine::Director::get().setDesignResolutionSize(768, 1024);
    InHouseAds* ads = InHouseAds::create();
    ASSERT_NE(ads, nullptr);
    ads->FullAdsShow();
    EXPECT_EQ(ads->getFullAd()->getFile(), "FullAd_and_por_9.png");
    // Laid out by the window's factors: 0.75 across, 4/3 up.
    const float sy = 1024 / 768.0f;
    EXPECT_FLOAT_EQ(ads->getBannerAd()->getPositionX(), 384);
    EXPECT_FLOAT_EQ(ads->getBannerAd()->getPositionY(), 46 * sy);
    EXPECT_FLOAT_EQ(ads->getCloseArea().origin.x, 859 * 0.75f);
    EXPECT_FLOAT_EQ(ads->getCloseArea().size.height, 100 * sy);
    engine::Director::get().setDesignResolutionSize(1024, 768);
}

}  // namespace
