#include "app/ScreenFrame.h"

#include "app/GameApplication.h"
#include "app/globals.h"

using engine::Director;

namespace {
constexpr double kScreenFade = 0.5;
}  // namespace

void replaceWithFade(engine::Scene* next) {
    if (next) Director::get().replaceSceneWithFade(kScreenFade, next);
}

bool ScreenFrame::initFrame(double bannerPeriod) {
    if (!Layer::init()) return false;
    storeRectadsOff();
    listenBackKey();
    computeLayoutFactors();
    applyBannerAndRefresh(bannerPeriod);
    // Right after the first banner call, so its log line still shows the default tag.
    setTag(kScreenTag);
    return true;
}

void ScreenFrame::finishFrame() {
    listenTouches();
    scheduleUpdate();
}

void ScreenFrame::storeRectadsOff() {
    engine::Store& store = Director::get().store();
    store.setBool("rectads", false);
    store.flush();
}

void ScreenFrame::listenBackKey() {
    Director::get().input().addKeyListener(this, [this](int keyCode) { keyReleased(keyCode); });
}

void ScreenFrame::computeLayoutFactors() {
    const engine::Size win = Director::get().getWinSize();
    POSX = win.width / 1024.0f;
    POSY = win.height / 768.0f;
    POSAVG = (POSX + POSY) / 2.0f;
}

void ScreenFrame::applyBannerAndRefresh(double period) {
    GameApplication::GetBannerHeight(this);
    // The activity may move or resize its banner at any time; this picks it up
    // within one period for as long as the layer lives.
    auto* refresh = engine::CallFunc::create([this] { GameApplication::GetBannerHeight(this); });
    runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::DelayTime::create(period), refresh})));
}

void ScreenFrame::listenTouches() {
    auto point = [this](const engine::Touches& touches) {
        const engine::Vec2 world = touches.front().getLocation();
        return TouchPoint{world, convertToNodeSpace(world)};
    };
    engine::TouchCallbacks callbacks;
    // The exit popup's listener runs before ours: a touch it took, even one whose
    // press closed it, never reaches the screen. Ours hears the end last, so the
    // mark is dropped here.
    callbacks.began = [this, point](const engine::Touches& t) {
        if (!isTouchOnExitPopup) touchBegan(point(t));
    };
    // A layer squeezed to zero height (while "scaleRate" reads 0) turns every
    // point into NaN; a move there would carry the held tool off to it, so it is
    // dropped. Begins and ends still arrive: such a point hits nothing, and a
    // held tool must still be put back.
    callbacks.moved = [this, point](const engine::Touches& t) {
        const TouchPoint p = point(t);
        if (!isTouchOnExitPopup && p.local.isFinite()) touchMoved(p);
    };
    callbacks.ended = [this, point](const engine::Touches& t) {
        if (isTouchOnExitPopup) {
            isTouchOnExitPopup = false;
            return;
        }
        touchEnded(point(t));
    };
    callbacks.cancelled = callbacks.ended;
    Director::get().input().addTouchListener(this, std::move(callbacks));
}

void ScreenFrame::onExit() {
    isTouchOnExitPopup = false;
    Layer::onExit();
}

void ScreenFrame::logTouchPosition(engine::Vec2 local) const {
    engine::log("Vec2(POSX*%2.0f,POSY*%2.0f)", local.x, local.y);
}
