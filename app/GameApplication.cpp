#include "app/GameApplication.h"

#include "app/globals.h"
#include "engine/engine.h"
#include "screens/StartScreen.h"

using engine::Director;

GameApplication::GameApplication() = default;
GameApplication::~GameApplication() = default;

void GameApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.red = 8;
    attrs.green = 8;
    attrs.blue = 8;
    attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    Director::get().setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    Director& director = Director::get();
    // On a device the platform glue has already made a view sized to the surface.
    if (!director.getOpenGLView()) director.setOpenGLView(engine::GLView::create("Glimmerfold"));
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60.0);

    engine::Store& store = director.store();
    if (store.getBool("isFirstTime")) {
        isStartedFirstTime = false;
    } else {
        // Not flushed here: the splash flushes the store as soon as it is built.
        store.setBool("isFirstTime", true);
        isStartedFirstTime = store.getBool("isFirstTime");
    }

    director.setDesignResolutionSize(1024, 768);
    director.runWithScene(firstScene_ ? firstScene_() : StartScreen::createScene());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    Director& director = Director::get();
    director.stopAnimation();
    director.audio().pauseBackgroundMusic();
    director.audio().pauseAllEffects();
}

void GameApplication::applicationWillEnterForeground() {
    Director& director = Director::get();
    director.startAnimation();
    director.audio().resumeBackgroundMusic();
    director.audio().resumeAllEffects();
}

void GameApplication::GetBannerHeight(engine::Layer* layer) {
    engine::Store& store = Director::get().store();
    viewScaleY = store.getFloat("scaleRate");
    // The layer keeps its lower-left corner at (0, 0); the anchor decides which edge
    // stays put while the squeeze frees the banner's strip at the other.
    layer->setAnchorPoint(store.getBool("banner_pos_top") ? engine::Vec2(0.5f, 0.0f) : engine::Vec2(0.5f, 1.0f));
    layer->setScaleY(viewScaleY);
    engine::log("Name -> %s Tag-> %i Scale->%f", layer->getName().c_str(), layer->getTag(), viewScaleY);
}
