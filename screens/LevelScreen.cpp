/*
 * Shows six level buttons on two pages and turns each touch into one of four things: more apps,
 * back, a page turn or a level pick. The choice travels in globals: whichLevelSelected is written
 * by a pick and read when the delayed redirToLvl runs, and whichLevelScreen keeps the page, so a
 * newly built screen opens on it. Running actions and arrow opacity serve as state as well: a
 * button still moving or being pressed takes no pick, and a dimmed arrow takes no tap.
 */
#include "screens/LevelScreen.h"

#include "app/globals.h"
#include "bridge/ActivityCall.h"
#include "bridge/TextToSpeechController.h"
#include "levels/levels.h"
#include "screens/Layout.h"
#include "screens/MainScreen.h"

using namespace engine;
using layout::Fit;

namespace {

constexpr double kBannerPeriod = 10.0;
constexpr double kRedirectDelay = 0.5;
constexpr double kMoreAppsDelay = 0.5;
constexpr double kSlideSeconds = 1.5;
constexpr double kArrowLock = 0.6;  // after the press effect: 1.0 s in all
constexpr float kPageWidth = 1024;
// These opacities are state as well as looks: tryArrow answers only an arrow at exactly kActive.
constexpr int kActive = 255;
constexpr int kDimmed = 100;

using Screen = LevelScreen;
// The background shares z 0 with the level buttons, so it has to be added before them to lie
// underneath.
const layout::Row<Screen> kBackdrop[] = {
    {"LS_Background.png", {512, 384}, Fit::Stretch, 0, &Screen::background},
    {"LS_Title.png", {524, 698}, Fit::Average, 1, &Screen::title},
};
const layout::Row<Screen> kControls[] = {
    {"LS_MoreApps.png", {956, 699}, Fit::Stretch, 1, &Screen::moreAppsButton},
    {"LS_BackButton.png", {75, 699}, Fit::Stretch, 1, &Screen::backButton},
    {"QM_LS_NextPrev.png", {989, 368}, Fit::Stretch, 1, &Screen::nextArrow},
    {"QM_LS_NextPrev.png", {35, 368}, Fit::Stretch, 1, &Screen::prevArrow},
};
constexpr float kSlotX[] = {212, 512, 812};
constexpr float kSlotY = 368;

// Page offsets (added after the scaling) of buttons 1 to 3 and 4 to 6, and the arrows' opacities.
struct Page {
    float firstRowOffset, secondRowOffset;
    int next, prev;
};
constexpr Page kPages[] = {
    {0, kPageWidth, kActive, kDimmed},
    {-kPageWidth, 0, kDimmed, kActive},
};

// Absolute scales, so a button always ends the effect at 1.
Action* pressEffect() { return Sequence::create({ScaleTo::create(0.2, 0.9f), ScaleTo::create(0.2, 1.0f)}); }

AudioEngine& audio() { return Director::get().audio(); }

}  // namespace

bool LevelScreen::init() {
    if (!initFrame(kBannerPeriod)) return false;
    TextToSpeechController::text_To_Speech("Select A Level", strVocalLang);

    for (const auto& row : kBackdrop) layout::buildRow(*this, this, row);
    for (int i = 0; i < 6; ++i) {
        Picture* button = Picture::create(format("LS_Lvl_%d.png", i + 1));
        button->setScale(POSX, POSY);
        addChild(button, 0);
        // Never shown: kept for levels that are not ready.
        Picture* comingSoon = Picture::create("LS_ComingSoon.png");
        // The child is placed in the button's own unscaled space, so half the content size is the
        // button's centre at any window size.
        const Size size = button->getContentSize();
        comingSoon->setPosition(size.width / 2, size.height / 2);
        comingSoon->setScale(POSX, POSY);
        comingSoon->setVisible(false);
        button->addChild(comingSoon);
        levelButtons[i] = button;
    }
    for (const auto& row : kControls) layout::buildRow(*this, this, row);
    moreAppsButton->runAction(layout::pulse(POSAVG));
    // Both arrows use the same picture; the next arrow is its mirror image.
    nextArrow->setFlippedX(true);

    showPage(whichLevelScreen);
    finishFrame();
    TouchOn();
    return true;
}

// Places everything at once, without a slide, and leaves whichLevelScreen alone. Any page other
// than 2 shows the first page.
void LevelScreen::showPage(int page) {
    const Page& p = kPages[page == 2 ? 1 : 0];
    nextArrow->setOpacity(p.next);
    prevArrow->setOpacity(p.prev);
    for (int i = 0; i < 6; ++i) {
        const float offset = i < 3 ? p.firstRowOffset : p.secondRowOffset;
        // Buttons 4 to 6 reuse the slots of 1 to 3, one page width aside: with POSX 1 on page 1,
        // button 4 (i = 3) takes slot 0 and stands at 212 + 1024 = 1236.
        levelButtons[i]->setPosition(kSlotX[i % 3] * POSX + offset, kSlotY * POSY);
    }
}

void LevelScreen::redirToLvl() {
    // The back button sets the number to 0, so a pick still waiting when it is tapped opens no
    // level over the title.
    if (whichLevelSelected < 1 || whichLevelSelected > 6) return;
    replaceWithFade(createLevelScene(whichLevelSelected));
}

void LevelScreen::showFullAds() { activity::showInterstitial(); }
void LevelScreen::openMorePage() { activity::showMore(); }
void LevelScreen::TouchOn() { Director::get().input().setEnabled(true); }

// The first match wins, in the order more apps, back, arrows, levels. An arrow that is dimmed or
// locked returns false, so the touch goes on to the level buttons.
void LevelScreen::touchBegan(const TouchPoint& touch) {
    const Vec2 point = touch.local;
    if (moreAppsButton->getBoundingBox().containsPoint(point)) {
        audio().playEffect("btnClick.mp3");
        moreAppsButton->runAction(pressEffect());
        scheduleOnce<&LevelScreen::openMorePage>(kMoreAppsDelay);
    } else if (backButton->getBoundingBox().containsPoint(point)) {
        audio().playEffect("btnClick.mp3");
        backButton->runAction(pressEffect());
        whichLevelSelected = 0;
        replaceWithFade(MainScreen::createScene());
    } else if (!tryArrow(nextArrow, prevArrow, +1, point) && !tryArrow(prevArrow, nextArrow, -1, point)) {
        tryLevelButton(point);
    }
}

bool LevelScreen::tryArrow(Picture* arrow, Picture* other, int pageStep, Vec2 point) {
    // The opacity test also bounds the page number: on page 1 the previous arrow is dimmed and on
    // page 2 the next one is, so the step below cannot leave 1 to 2.
    if (!arrow->getBoundingBox().containsPoint(point) || arrow->getOpacity() != kActive) return false;
    // The lock: neither arrow answers until this one's press and pause are over.
    if (arrow->getNumberOfRunningActions() > 0 || other->getNumberOfRunningActions() > 0) return false;
    arrow->runAction(Sequence::create({pressEffect(), DelayTime::create(kArrowLock)}));
    whichLevelScreen += pageStep;
    arrow->setOpacity(kDimmed);
    other->setOpacity(kActive);
    // The slide covers the same unscaled page width that showPage uses, so the buttons come to
    // rest where showPage would put them for the new page. Next (pageStep +1) moves them by -1024.
    // They take no pick during the 1.5 s slide, which outlasts the 1.0 s arrow lock.
    for (Picture* button : levelButtons)
        button->runAction(EaseBackOut::create(MoveBy::create(kSlideSeconds, {-pageStep * kPageWidth, 0})));
    return true;
}

bool LevelScreen::tryLevelButton(Vec2 point) {
    for (int i = 0; i < 6; ++i) {
        Picture* button = levelButtons[i];
        // A button is busy for the 0.4 s of its press or while a page slides; a busy one is passed
        // over and the rest are still tried.
        if (!button->getBoundingBox().containsPoint(point) || button->getNumberOfRunningActions() > 0) continue;
        audio().stopAllEffects();
        audio().playEffect("buttons.mp3");
        whichLevelSelected = i + 1;
        button->runAction(pressEffect());
        // The very first pick after a fresh install is spared the interstitial.
        if (isStartedFirstTime) {
            isStartedFirstTime = false;
        } else {
            scheduleOnce<&LevelScreen::showFullAds>(0);
        }
        // A second pick while this waits changes the level, not the time.
        scheduleOnce<&LevelScreen::redirToLvl>(kRedirectDelay);
        return true;
    }
    return false;
}

void LevelScreen::touchEnded(const TouchPoint& touch) { logTouchPosition(touch.local); }

void LevelScreen::keyReleased(int keyCode) {
    if (keyCode != kKeyBack) return;
    audio().stopAllEffects();
    unscheduleUpdate();
    // Cancels a level, interstitial or more-apps call still waiting, so none of them runs during
    // the fade to the title.
    unscheduleAllCallbacks();
    replaceWithFade(MainScreen::createScene());
}
