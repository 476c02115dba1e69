/*
 * Builds the title from a table of pictures, starts endless animations on them and answers touches
 * and the back key. The table loop fills the member pointers that the animations and hit tests
 * use, so it has to run before them. A tap on play sets a one-shot timer, and that timer's
 * callback opens the level select.
 */
#include "screens/MainScreen.h"

#include "app/globals.h"
#include "bridge/ActivityCall.h"
#include "bridge/TextToSpeechController.h"
#include "screens/LevelScreen.h"
#include "screens/Layout.h"

using namespace engine;
using layout::Fit;

namespace {

constexpr double kFastBannerPeriod = 0.5;
constexpr double kSlowBannerPeriod = 10.0;
// Longer than the 0.5 s burst, so the notes stop coming out before the scene is replaced.
constexpr double kRedirectDelay = 0.6;
// The sum of the bounce's three 0.5 s steps; if those change, this has to follow, or the pulse
// starts during the bounce.
constexpr double kPulseDelay = 1.5;

using Screen = MainScreen;
const layout::Row<Screen> kPictures[] = {
    {"Ms_Bg.png", {512, 384}, Fit::Stretch, 0, &Screen::background},
    {"MS_TitleStar.png", {538, 356}, Fit::Stretch, 0, &Screen::titleStar},
    {"MS_TItle.png", {515, 330}, Fit::Folded, 1, &Screen::title},
    {"Ms_PlayBtn.png", {535, 174}, Fit::Average, 0, &Screen::playButton},
    {"Ms_MoreApps.png", {963, 708}, Fit::Unit, 0, &Screen::moreAppsButton},
    {"MS_Doctor1.png", {723, 385}, Fit::Average, 0, &Screen::doctor},
    {"MS_DoctorEye.png", {800, 627}, Fit::Average, 0, &Screen::doctorEyes},
    {"MS_Doctor_Spect.png", {809, 628}, Fit::Average, 0, &Screen::doctorGlasses},
    {"Ms_Girl_1.png", {227, 395}, Fit::Average, 0, &Screen::girl},
    {"Ms_Girl_Eye.png", {214, 648}, Fit::Average, 0, &Screen::girlEyes},
};

// Eyes are visible when built, so they show through the first wait too.
Action* blink(double closed, double open) {
    return layout::forever({DelayTime::create(closed), Show::create(), DelayTime::create(open), Hide::create()});
}

// A button below full opacity takes no touch, even at 254. The point has to be in the space of the
// button's parent, here the layer.
bool hits(const Picture* button, Vec2 point) {
    return button->getBoundingBox().containsPoint(point) && button->getOpacity() == 255;
}

}  // namespace

bool MainScreen::init() {
    if (!Layer::init()) return false;
    // The title keeps a fast banner refresh besides the usual slow one.
    applyBannerAndRefresh(kFastBannerPeriod);
    setTag(kScreenTag);
    storeRectadsOff();
    listenBackKey();
    computeLayoutFactors();
    applyBannerAndRefresh(kSlowBannerPeriod);

    TextToSpeechController::text_To_Speech("Quenmorrow", strVocalLang);
    // This global outlives the scene, so a value left by an earlier visit is overwritten here.
    whichLevelScreen = 1;

    for (const auto& row : kPictures) layout::buildRow(*this, this, row);

    titleStar->runAction(layout::forever({RotateTo::create(0.5, 720)}));
    // ScaleTo sets an absolute scale, so both targets carry the screen factors; a plain 1.1 and 1
    // would drop them.
    title->runAction(layout::forever({ScaleTo::create(0.8, POSX * 1.1f, POSY), ScaleTo::create(0.8, POSX, POSY)}));
    // A bounce first (the scale-to 1 is a pause: the button is at 1 already);
    // the x offsets of half a point are the layout's own.
    moreAppsButton->runAction(Sequence::create({ScaleTo::create(0.5, 1), MoveBy::create(0.5, {0.5f, -50}),
                                                MoveBy::create(0.5, {0.5f, 50})}));
    scheduleOnce<&MainScreen::moreEffect>(kPulseDelay);
    doctor->runAction(RepeatForever::create(Animate::createNumbered("MS_Doctor%d.png", 1, 2, 0.5)));
    // These eyes stay shown for the first 6 s (4.5 + 1.5), then each round hides them for 4.5 s
    // and shows them for 1.5 s.
    doctorEyes->runAction(blink(4.5, 1.5));
    girlEyes->runAction(blink(4.0, 1.0));
    girl->runAction(RepeatForever::create(Animate::createNumbered("Ms_Girl_%d.png", 1, 2, 0.5)));

    finishFrame();
    return true;
}

void MainScreen::moreEffect() {
    moreAppsButton->runAction(layout::pulse(POSAVG));
}

void MainScreen::func_RedirectToLevel() { Director::get().replaceScene(LevelScreen::createScene()); }

void MainScreen::touchBegan(const TouchPoint& touch) {
    if (hits(playButton, touch.local)) {
        ParticleSystem* burst = ParticleSystem::create("bellNotes.plist");
        burst->setPosition(touch.local);
        burst->setDuration(0.5f);
        addChild(burst, 0);  // stays, spent, until the screen goes
        Director::get().audio().playEffect("button_press.mp3");
        // A second tap while this waits does not move it.
        scheduleOnce<&MainScreen::func_RedirectToLevel>(kRedirectDelay);
    } else if (hits(moreAppsButton, touch.local)) {
        activity::showMore();
    }
}

// The buttons act on touch down, so the release is only logged.
void MainScreen::touchEnded(const TouchPoint& touch) { logTouchPosition(touch.local); }

void MainScreen::keyReleased(int keyCode) {
    if (keyCode != kKeyBack) return;
    Director::get().audio().stopAllEffects();
    unscheduleUpdate();
    // Drops a waiting redirect or pulse before the director ends.
    unscheduleAllCallbacks();
    Director::get().end();
}
