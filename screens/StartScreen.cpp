/*
 * Builds the loading picture, fills a progress bar and blinks three dots until a timer opens the
 * title. The bar measures time, not work: it and the timer run separately, matched only by their
 * constants.
 */
#include "screens/StartScreen.h"

#include "screens/Layout.h"
#include "screens/MainScreen.h"

using namespace engine;
using layout::Fit;

namespace {

constexpr double kBannerPeriod = 2.0;
constexpr double kSplashSeconds = 5.8;
// Ends 0.1 s before the splash does, so the bar is seen full.
constexpr double kProgressSeconds = 5.7;

// Above the dots, then below them, in the order they are added.
const layout::Row<StartScreen> kUpperPictures[] = {
    {"StartScreen_BG.png", {512, 384}, Fit::Stretch, 0, &StartScreen::background},
    {"StartScreen_Timer5.png", {519, 590}, Fit::Stretch, 0, &StartScreen::clock},
    {"startscreen_loading.png", {512, 492}, Fit::Stretch, 0, &StartScreen::loadingLabel},
};
constexpr Vec2 kDots[] = {{585, 485}, {595, 485}, {603, 485}};
const layout::Row<StartScreen> kLowerPictures[] = {
    {"StartScreen_Icon.png", {512, 317}, Fit::Stretch, 0, &StartScreen::icon},
    {"StartScreen_ProgressBack.png", {511, 73}, Fit::Stretch, 0, &StartScreen::progressBack},
};

}  // namespace

bool StartScreen::init() {
    if (!initFrame(kBannerPeriod)) return false;
    winSize = Director::get().getWinSize();

    for (const auto& row : kUpperPictures) layout::buildRow(*this, this, row);
    clock->runAction(layout::forever(
        {DelayTime::create(0), Animate::createNumbered("StartScreen_Timer%d.png", 1, 10, 0.3)}));

    // Built between the two tables to keep their place in the adding order; their pointers go into
    // an array, so the row names no member.
    for (int i = 0; i < 3; ++i) {
        dotPositions[i] = Vec2(kDots[i].x * POSX, kDots[i].y * POSY);
        dotPictures[i] = layout::buildRow(*this, this, {"Startscreen_dot.png", kDots[i], Fit::Zero, 0});
    }
    for (const auto& row : kLowerPictures) layout::buildRow(*this, this, row);

    progressBar = ProgressBar::create(Picture::create("StartScreen_ProgressFront.png"));
    progressBar->setAnchorPoint({1, 0});
    progressBar->setBarChangeRate({1, 0});
    // The bar grows from its left edge: at 50 the left half shows, at full height.
    progressBar->setMidpoint({0, 1});
    progressBar->setPercentage(0);
    progressBar->setPosition(498 * POSX, -2 * POSY);
    progressBar->setScale(1);
    // Needs progressBack, so the lower table has to be built first.
    progressBack->addChild(progressBar, 3);
    progressBar->runAction(Sequence::create({DelayTime::create(0), ProgressTo::create(kProgressSeconds, 100)}));

    // Every cycle lasts 4.1 s: dot i shows i seconds in, and all three shrink together at its end.
    for (int i = 1; i <= 3; ++i) {
        // The round i + 0.1 + (4 - i) is 4.1 for every i; with unequal rounds one dot's call would
        // hide the others early. The splash ends during the second round, after dot 1 returns at
        // 5.1 s and before dot 2 would at 6.1 s.
        dotPictures[i - 1]->runAction(layout::forever({DelayTime::create(i), ScaleTo::create(0.1, 1),
                                                       DelayTime::create(4 - i),
                                                       CallFunc::create([this] { dotAction(); })}));
    }

    scheduleOnce<&StartScreen::levelRedirect>(kSplashSeconds);
    finishFrame();
    return true;
}

void StartScreen::dotAction() {
    // Runs beside each dot's own loop and is over well within the next round's shortest wait, 1 s.
    for (Picture* dot : dotPictures) dot->runAction(ScaleTo::create(0.1, 0));
}

void StartScreen::levelRedirect() { Director::get().replaceScene(MainScreen::createScene()); }
