#pragma once
// The frame that every screen and treatment level shares: the build steps they
// all perform, the layout factors, the banner refresh and the touch and back-key
// plumbing. A screen or level derives from Framed<ItsClass> and, in its init():
//
//     if (!initFrame(0.5)) return false;   // base build, "rectads", back key,
//                                          // POSX/POSY/POSAVG, banner, tag 100
//     ... its own pictures, actions and timers ...
//     finishFrame();                       // touch listener, per-frame callback
//     return true;
//
// Classes whose frame steps come in another order call the single steps instead.
#include "engine/engine.h"

class ScreenFrame : public engine::Layer {
public:
    // The first touch of an event: where it is in the window and in the layer.
    struct TouchPoint {
        engine::Vec2 world;
        engine::Vec2 local;
    };

    // Layout factors: design points are multiplied by them (all 1.0 with the
    // exact-fit design size).
    float POSX = 1.0f;
    float POSY = 1.0f;
    float POSAVG = 1.0f;

protected:
    static constexpr int kScreenTag = 100;

    // The base build, "rectads" off, the back key, the layout factors, the banner
    // (refreshed every `bannerPeriod` seconds) and the tag, in the usual order.
    // False when the base layer cannot build.
    bool initFrame(double bannerPeriod);
    // The end of every build: the all-at-once touch listener, then the (empty)
    // per-frame callback.
    void finishFrame();

    // The same steps one by one, for classes whose build orders them differently.
    void storeRectadsOff();
    void listenBackKey();
    void computeLayoutFactors();
    // GetBannerHeight at once, then again every `period` seconds while the layer lives.
    void applyBannerAndRefresh(double period);
    void listenTouches();

    // Handlers; the defaults do nothing. Touch cancelled arrives as touchEnded.
    virtual void touchBegan(const TouchPoint&) {}
    virtual void touchMoved(const TouchPoint&) {}
    virtual void touchEnded(const TouchPoint&) {}
    virtual void keyReleased(int /*keyCode*/) {}

    // The position log that the title, the level select and most levels write at
    // every touch end: "Vec2(POSX*%2.0f,POSY*%2.0f)".
    void logTouchPosition(engine::Vec2 local) const;

public:
    void update(float) override {}
    // A touch the exit popup took whose end this screen never heard (a fade
    // ran over it) is dropped with the screen.
    void onExit() override;
};

// create() / createScene() for a screen or level class T (which derives from
// Framed<T>): create() builds without throwing and hands back an automatically
// released layer or nothing; createScene() puts a new one alone in a new scene.
template <class T>
class Framed : public ScreenFrame {
public:
    static T* create() { return engine::createNode<T>(); }
    static engine::Scene* createScene() {
        engine::Scene* scene = engine::Scene::create();
        if (scene) scene->addChild(create());  // adding nothing is a no-op
        return scene;
    }
};

// Leaves the running screen or level for `next` through the 0.5 s fade through
// black, the way every change of screen goes but the splash's and the title's.
// Without a next scene (a level that could not be built) nothing is left.
void replaceWithFade(engine::Scene* next);
