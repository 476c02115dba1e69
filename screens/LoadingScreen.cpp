/*
 * Builds the waiting screen in one pass and leaves it to run on two independent tracks. The
 * loader, the dots and the bar are driven by actions, while a single callback, finishLoading,
 * clears isLoadingScreen after the same time the bar takes to fill. Touches are only converted to
 * the layer's space and passed to the handlers, and the end of a touch is logged.
 */
#include "screens/LoadingScreen.h"

#include "app/globals.h"

using namespace engine;

namespace {

constexpr double kLoadingSeconds = 6.0;
constexpr double kLoaderFrame = 0.1;
constexpr double kDotPop = 0.1;

// Design point, plus a shift added unscaled after the point is scaled.
struct Spot {
    Vec2 at;
    float shiftX = 0;
};

constexpr Spot kBackground{{512, 384}};
constexpr Spot kLoader{{512, 660}};
constexpr Spot kLabel{{524, 585}, -15};
constexpr Spot kDots[] = {{{597, 575}, -15}, {{607, 575}, -15}, {{617, 575}, -15}};
constexpr Spot kProgressBack{{512, 121}};
// In the progress back's own coordinates.
constexpr Vec2 kProgressBar{485, 1};

}  // namespace

bool LoadingScreen::init() {
    if (!Layer::init()) return false;
    isLoadingScreen = true;
    winSize = Director::get().getWinSize();
    // Has to come before the first place call, which multiplies by POSX and POSY.
    computeLayoutFactors();

    auto place = [this](const char* file, Spot p, bool hidden = false) {
        Picture* picture = Picture::create(file);
        picture->setPosition(p.at.x * POSX + p.shiftX, p.at.y * POSY);
        if (hidden)
            picture->setScale(0);
        else
            picture->setScale(POSX, POSY);
        addChild(picture);
        return picture;
    };

    background = place("loading_LandScape_background.png", kBackground);
    loader = place("LoadingAnim1.png", kLoader);
    // One round is 23 frames of 0.1 s, then half a turn in 0.5 s, about 2.8 s in all. The
    // zero-length RotateTo snaps the picture upright, so each round starts from the same angle.
    loader->runAction(RepeatForever::create(Sequence::create({
        DelayTime::create(0),
        Animate::createNumbered("LoadingAnim%d.png", 1, 23, kLoaderFrame),
        RotateBy::create(0.5, 180),
        RotateTo::create(0, 0),
    })));
    loadingLabel = place("Loading_loading.png", kLabel);

    for (int i = 0; i < 3; ++i) {
        // Same formula as in place, with the shift left unscaled: at POSX 2 the first dot stands
        // at 597 * 2 - 15 = 1179.
        dotPositions[i] = Vec2(kDots[i].at.x * POSX + kDots[i].shiftX, kDots[i].at.y * POSY);
        dotPictures[i] = place("Loading_dot_animation.png", kDots[i], true);
    }

    progressBack = place("LoadingScreen_ProgressBack.png", kProgressBack);
    progressBar = ProgressBar::create(Picture::create("LoadingScreen_ProgressFront.png"));
    progressBar->setAnchorPoint({1, 0});
    // Only the width follows the percentage, and the midpoint's x of 0 makes the bar grow from its
    // left edge.
    progressBar->setBarChangeRate({1, 0});
    progressBar->setMidpoint({0, 1});
    progressBar->setPercentage(0);
    progressBar->setPosition(kProgressBar.x * POSX, kProgressBar.y * POSY);
    // As a child of the progress back, the bar also takes on that picture's scale.
    progressBack->addChild(progressBar, 3);

    // Every cycle lasts 4.1 s: dot i shows i seconds in, and all three shrink together at its end.
    for (int i = 1; i <= 3; ++i) {
        // For dot 2 that is 2 s of waiting, 0.1 s of popping and 2 s of showing. All three
        // sequences end together and each calls dotAction, so it runs three times per cycle,
        // harmlessly, as each run shrinks to 0. The shrink takes the first 0.1 s of the next
        // cycle, well before dot 1 pops at 1 s.
        dotPictures[i - 1]->runAction(RepeatForever::create(Sequence::create({
            DelayTime::create(i),
            ScaleTo::create(kDotPop, 1),
            DelayTime::create(4 - i),
            CallFunc::create([this] { dotAction(); }),
        })));
    }
    progressBar->runAction(Sequence::create({DelayTime::create(0), ProgressTo::create(kLoadingSeconds, 100)}));

    // Shares its duration with the bar, so the flag is cleared as the bar reaches 100; change both
    // through kLoadingSeconds.
    scheduleOnce<&LoadingScreen::finishLoading>(kLoadingSeconds);
    scheduleUpdate();
    listenTouchesWithoutCancel();
    // No key listener: the back key does nothing here.
    return true;
}

void LoadingScreen::dotAction() {
    for (Picture* dot : dotPictures) dot->runAction(ScaleTo::create(kDotPop, 0));
}

void LoadingScreen::finishLoading() {
    // The dots, the loader and the bar are actions, not callbacks: they go on.
    unscheduleAllCallbacks();
    isLoadingScreen = false;
}

void LoadingScreen::touchEnded(const TouchPoint& touch) {
    engine::log("locationx:%2.0f   Locationy:%2.0f", touch.local.x, touch.local.y);
}

void LoadingScreen::listenTouchesWithoutCancel() {
    // Reads only the first touch, so the list must not be empty. The callbacks below hold their
    // own copies of this lambda and can run after the method has returned.
    auto point = [this](const Touches& touches) {
        const Vec2 world = touches.front().getLocation();
        return TouchPoint{world, convertToNodeSpace(world)};
    };
    TouchCallbacks callbacks;
    callbacks.began = [this, point](const Touches& t) { touchBegan(point(t)); };
    callbacks.moved = [this, point](const Touches& t) { touchMoved(point(t)); };
    callbacks.ended = [this, point](const Touches& t) { touchEnded(point(t)); };
    Director::get().input().addTouchListener(this, std::move(callbacks));
}
