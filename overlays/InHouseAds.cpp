/*
 * Builds a bottom banner and a full-screen ad that starts at scale 0, and turns touches on them
 * into values in globals. The full ad's x scale doubles as its shown state: FullAdsShow and
 * showRectangleAds raise it, closeAds brings it back to 0, and touches on the ad count only while
 * it is not 0. The draws of randomAds are chained by an action on the full ad, while a tapped
 * close waits as a callback of the layer, so dropping the callbacks cancels the close but not the
 * draws.
 */
#include "overlays/InHouseAds.h"

#include "app/globals.h"
#include "overlays/OverlayInput.h"

using namespace engine;

namespace {

constexpr const char* kBanner = "BannerAd_and_8.png";
constexpr const char* kFullLandscape = "FullAd_and_land_9.png";
constexpr const char* kFullPortrait = "FullAd_and_por_9.png";

constexpr int kAdCount = 7;
constexpr int kShortestWait = 7;
constexpr int kLongestWait = 13;

constexpr double kShowSeconds = 1.0;
constexpr double kCloseSeconds = 0.5;
constexpr double kPressSeconds = 0.2;
constexpr double kCloseDelay = 0.8;

}  // namespace

InHouseAds* InHouseAds::create() { return createNode<InHouseAds>(); }

Scene* InHouseAds::createScene() {
    Scene* scene = Scene::create();
    if (scene) scene->addChild(create());
    return scene;
}

bool InHouseAds::init() {
    if (!Layer::init()) return false;
    listenKeysOf(this);

    winSize = Director::get().getWinSize();
    // Positions are design points on a 1024 by 768 screen, stretched per axis: a 2048 by 768
    // window gives sx 2 and sy 1, so the banner's centre lands at (1024, 46).
    sx = winSize.width / 1024.0f;
    sy = winSize.height / 768.0f;
    s = (sx + sy) / 2.0f;

    bannerAd = Picture::create(kBanner);
    bannerAd->setPosition(512 * sx, 46 * sy);
    bannerAd->setScale(sx, sy);
    addChild(bannerAd);

    fullAd = Picture::create(kFullLandscape);
    fullAd->setPosition(512 * sx, 384 * sy);
    fullAd->setScale(0, 0);
    addChild(fullAd);

    closeButton = Picture::create("close.png");
    closeButton->setPosition(997 * sx, 743 * sy);
    closeButton->setScale(sx, sy);
    // As a child of the full ad, the button grows and shrinks with it, and its bounding box is in
    // the ad's space, not in the layer space of touchPoint and closeArea.
    fullAd->addChild(closeButton);

    // Fixed in the layer's space: it does not follow the close button, nor the ad
    // when it is shown small.
    closeArea = Rect(859 * sx, 635 * sy, 100 * sx, 100 * sy);

    listenTouchesOf(this);
    Director::get().input().setEnabled(true);
    return true;
}

void InHouseAds::randomAds() {
    Random& random = Director::get().random();
    adNumber = random.uniformInt(1, kAdCount);
    AdsNo = adNumber;
    // Every number shows the same banner for now.
    bannerAd->setTexture(kBanner);
    const int wait = random.uniformInt(kShortestWait, kLongestWait);
    // The wait ends by calling this method again, so one call keeps the draws going; a further
    // call from outside starts a second chain beside the first.
    fullAd->runAction(Sequence::create({DelayTime::create(wait), CallFunc::create([this] { randomAds(); })}));
}

void InHouseAds::FullAdsShow() {
    fullAd->setTexture(winSize.width > winSize.height ? kFullLandscape : kFullPortrait);
    fullAd->runAction(ScaleTo::create(kShowSeconds, sx, sy));
}

void InHouseAds::showRectangleAds() {
    fullAd->setScale(0.29f, 0.33f);
    fullAd->setPosition(511 * sx, 363 * sy);
}

void InHouseAds::closeAds() { fullAd->runAction(ScaleTo::create(kCloseSeconds, 0, 0)); }

Vec2 InHouseAds::touchPoint(const Touches& touches) const {
    return convertToNodeSpace(touches.front().getLocation());
}

void InHouseAds::onTouchesBegan(const Touches& touches) {
    const Vec2 point = touchPoint(touches);
    if (bannerAd->getBoundingBox().containsPoint(point)) Whichadsclick = 1;

    const bool fullAdShown = fullAd->getScaleX() != 0;
    if (!fullAdShown || !fullAd->getBoundingBox().containsPoint(point)) return;
    if (closeArea.containsPoint(point)) {
        closeButton->runAction(Sequence::create(
            {ScaleTo::create(kPressSeconds, 0.9f * sx, 0.9f * sy), ScaleTo::create(kPressSeconds, sx, sy)}));
        // The press effect takes 0.4 s, so it is over when the shrinking starts at 0.8 s; the ad
        // is gone about 1.3 s after the tap.
        scheduleOnce<&InHouseAds::closeAds>(kCloseDelay);
    } else {
        // Replaces the 1 set above when the point lies on both the banner and the full ad.
        Whichadsclick = 2;
        whichAdds_open = 1;
    }
}

void InHouseAds::onTouchesMoved(const Touches&) {}

void InHouseAds::onTouchesEnded(const Touches& touches) {
    const Vec2 point = touchPoint(touches);
    engine::log("Vec2(POSX*%2.0f,POSY*%2.0f)", point.x, point.y);
}

void InHouseAds::onKeyReleased(int keyCode) {
    if (keyCode != kKeyBack) return;
    Director::get().audio().stopAllEffects();
    // Drops a close still waiting; the ad stays as it is.
    unscheduleAllCallbacks();
}
