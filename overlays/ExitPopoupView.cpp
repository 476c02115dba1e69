#include "overlays/ExitPopoupView.h"

#include "app/ScreenFrame.h"
#include "app/globals.h"
#include "bridge/ActivityCall.h"
#include "overlays/OverlayInput.h"
#include "screens/LevelScreen.h"

using namespace engine;

namespace {

constexpr double kMoreAppDelay = 1.0;
constexpr double kPressTime = 0.1;
// The more button's horizontal scale at rest, which each press dips from.
constexpr float kMoreRestScale = 0.8f;
// Added to the button column unscaled.
constexpr float kButtonSpacing = 150.0f;

}  // namespace

ExitPopoupView* ExitPopoupView::create() { return createNode<ExitPopoupView>(); }

bool ExitPopoupView::init() {
    if (!Layer::init()) return false;
    listenKeysOf(this);
    isExitShow = true;

    const Size win = Director::get().getWinSize();
    scalefactorx = win.width / 1024.0f;
    scalefactory = win.height / 768.0f;

    listenTouchesOf(this);

    contentLayer = Layer::create();
    addChild(contentLayer, 10);

    struct Slot {
        Picture** member;
        const char* file;
        Vec2 position;
        float scaleX, scaleY;
    };
    const float column = 906 * scalefactorx;
    const float middle = 394 * scalefactory;
    const Slot layout[] = {
        {&exitBackground, "loading_LandScape_background.png", {win.width / 2, win.height / 2}, scalefactorx, scalefactory},
        {&exitTitle, "exit_title_3_2.png", {511 * scalefactorx, 67 * scalefactory}, 1.0f, 1.0f},
        {&noButton, "exit_no.png", {column, middle}, 0.8f, 0.85f},
        {&moreButton, "exit_more.png", {column, middle - kButtonSpacing}, kMoreRestScale, 0.85f},
        {&yesButton, "exit_yes.png", {column, middle + kButtonSpacing}, 0.8f, 0.85f},
    };
    for (const Slot& slot : layout) {
        Picture* picture = Picture::create(slot.file);
        picture->setPosition(slot.position);
        picture->setScale(slot.scaleX, slot.scaleY);
        contentLayer->addChild(picture);
        *slot.member = picture;
    }

    scheduleUpdate();
    Director::get().input().setEnabled(true);
    return true;
}

void ExitPopoupView::more_app() { activity::showMore(); }

Vec2 ExitPopoupView::touchPoint(const Touches& touches) const {
    return convertToNodeSpace(touches.front().getLocation());
}

void ExitPopoupView::onTouchesBegan(const Touches& touches) {
    // Whatever the press does, the whole touch is ours: no closes the popup at
    // once, and the level must not take the same press for one of its own.
    isTouchOnExitPopup = true;
    if (isLoadingScreen) return;
    const Vec2 point = touchPoint(touches);

    if (moreButton->getBoundingBox().containsPoint(point)) {
        // A tap during a press starts the press again from the rest scale: pressed
        // from the scale of the moment, a burst of taps would shrink the button
        // step by step, through zero to a mirrored one.
        moreButton->stopAllActions();
        moreButton->runAction(Sequence::create({EaseBackOut::create(ScaleTo::create(kPressTime, kMoreRestScale - 0.1f)),
                                                EaseBackOut::create(ScaleTo::create(kPressTime, kMoreRestScale))}));
        scheduleOnce<&ExitPopoupView::more_app>(kMoreAppDelay);
    }

    if (yesButton->getBoundingBox().containsPoint(point) && isExitShow) {
        isExitShow = false;
        // A looped effect of the level (its water, its clock) would otherwise go
        // on over the level select.
        Director::get().audio().stopAllEffects();
        replaceWithFade(LevelScreen::createScene());
    } else if (noButton->getBoundingBox().containsPoint(point) && isExitShow) {
        isExitShow = false;
        isLoadingScreen = false;
        Store& store = Director::get().store();
        store.setBool("rectads", false);
        store.flush();
        // Safe inside our own handler: the engine keeps us alive until it returns.
        removeFromParent();
    }
}

void ExitPopoupView::onTouchesMoved(const Touches&) {}

void ExitPopoupView::onTouchesEnded(const Touches& touches) {
    const Vec2 point = touchPoint(touches);
    engine::log("Vec2(scalefactorx*%2.0f,scalefactory*%2.0f)", point.x, point.y);
}

void ExitPopoupView::onKeyReleased(int keyCode) {
    if (keyCode != kKeyBack) return;
    Director::get().audio().stopAllEffects();
    // Drops a more-apps call still waiting; the popup itself stays open.
    unscheduleAllCallbacks();
}
