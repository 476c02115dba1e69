// Scene switching: direct replacement, fades, double requests, end of the app.
#include "fixture.h"

namespace enginetest {
namespace {

using namespace engine;

class Title : public Layer {
public:
    static Title* create() { return engine::createNode<Title>(); }
};

namespace screens {
// The nested namespace is there to be stripped: the recorded line must read "LevelSelect" without
// "screens".
class LevelSelect : public Layer {
public:
    static LevelSelect* create() { return engine::createNode<LevelSelect>(); }
};
}  // namespace screens

// L is deduced when an out pointer is passed and has to be spelled out otherwise. The scene owns
// the layer, so the pointer handed out is good while the scene lives.
template <class L>
Scene* sceneOf(L** out = nullptr) {
    Scene* s = Scene::create();
    L* l = L::create();
    s->addChild(l);
    if (out) *out = l;
    return s;
}

// Counts the destructor calls, to tell a freed scene from a leaked one.
struct Tracked : Layer {
    static Tracked* create(int* deaths) {
        auto* t = new Tracked();
        // Set before anything else, since the destructor writes through this pointer without a
        // null check.
        t->deaths_ = deaths;
        t->init();
        t->autorelease();
        return t;
    }
    ~Tracked() override { ++*deaths_; }
    int* deaths_ = nullptr;
};

TEST_F(EngineTest, SceneNamesAreTheDemangledLayerClassWithoutNamespaces) {
    director().runWithScene(sceneOf<screens::LevelSelect>());
    director().replaceScene(Scene::create());
    frames(1);
    // A scene without a layer falls back to its own class name, hence the line "scene Scene".
    EXPECT_EQ(rec.startingWith("scene"), (std::vector<std::string>{"scene LevelSelect", "scene Scene"}));
}

TEST_F(EngineTest, DirectReplacementDestroysTheOldSceneBeforeTheNewOneEnters) {
    int deaths = 0;
    Scene* first = Scene::create();
    first->addChild(Tracked::create(&deaths));
    director().runWithScene(first);
    frames(5);
    Title* title = nullptr;
    // The new scene is not held by a smart pointer here, yet it survives until the switch in the
    // next frame.
    director().replaceScene(sceneOf(&title));
    EXPECT_FALSE(title->isRunning());  // only recorded
    frames(1);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(title->isRunning());
    EXPECT_EQ(rec.startingWith("scene").back(), "scene Title");
}

// Both requests are made inside one timer callback, so they fall in the same frame and the second
// replaces the first. The dropped scene has a timer, an endless action and a touch listener, and
// all of them must go with it, though it never ran.
TEST_F(EngineTest, LastReplacementInAFrameWinsAndTheDroppedSceneIsFreedWhole) {
    Layer* menu = startScene();
    int deaths = 0;
    bool droppedFired = false;
    menu->scheduleOnce([&] {
        Scene* dropped = Scene::create();
        Tracked* t = Tracked::create(&deaths);
        dropped->addChild(t);
        t->scheduleOnce([&] { droppedFired = true; }, 0, &droppedFired);
        t->runAction(RepeatForever::create(DelayTime::create(1)));
        director().input().addTouchListener(t, {[&](const Touches&) { droppedFired = true; }, {}, {}, {}});
        director().replaceSceneWithFade(0.5, dropped);
        director().replaceScene(sceneOf<Title>());
    }, 0, &deaths);
    frames(3);
    // If the dropped layer were still registered, this touch would set the flag, as would its
    // zero-delay timer in the frames around it.
    director().queueTouch(TouchPhase::Began, {5, 5});
    frames(60);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(droppedFired);
    EXPECT_EQ(rec.startingWith("scene").back(), "scene Title");
    // The fade line is written when a fade starts, so a request replaced before that leaves no
    // trace.
    EXPECT_TRUE(rec.startingWith("fade").empty());
    EXPECT_EQ(director().actions().size(), 0u);
}

// Half a second is 30 frames. The fade starts in frame 10, runs through frames 11 to 40 and ends
// in the last of them. Both scenes tick during that time, but neither hears a touch.
TEST_F(EngineTest, FadeTicksBothScenesBlocksInputAndEndsAfterItsFrames) {
    Layer* menu = startScene();
    int outgoingTicks = 0;
    int touches = 0;
    menu->runAction(RepeatForever::create(CallFunc::create([&] { ++outgoingTicks; })));
    director().input().addTouchListener(menu, {[&](const Touches&) { ++touches; }, {}, {}, {}});
    frames(10);
    Title* title = nullptr;
    Scene* next = sceneOf(&title);
    int incomingTicks = 0;
    // The action is added before its scene has entered. The later count of 30 shows that it stands
    // still until then and gets no tick in frame 10 either.
    title->runAction(RepeatForever::create(CallFunc::create([&] { ++incomingTicks; })));
    director().input().addTouchListener(title, {[&](const Touches&) { ++touches; }, {}, {}, {}});
    director().replaceSceneWithFade(0.5, next);
    frames(1);  // frame 10: the fade starts and the incoming scene enters
    EXPECT_TRUE(director().isFading());
    EXPECT_EQ(director().outgoingScene(), menu->getParent());
    EXPECT_EQ(rec.startingWith("fade"), (std::vector<std::string>{"fade 0.500000 Title"}));
    director().input().setEnabled(true);  // a build switching input on cannot reopen it mid-fade
    for (int i = 0; i < 29; ++i) {
        director().queueTouch(TouchPhase::Began, {1, 1});
        frames(1);
    }
    EXPECT_TRUE(director().isFading());  // frames 11..39
    EXPECT_EQ(touches, 0);
    // Taken one frame before the end, so the next check can tell whether the old scene still gets
    // its tick in the closing frame.
    const int outgoingBefore = outgoingTicks;
    frames(1);  // frame 40: the 30th fade frame ends it
    EXPECT_FALSE(director().isFading());
    EXPECT_EQ(outgoingTicks, outgoingBefore + 1);  // it ticked to the very end
    EXPECT_EQ(incomingTicks, 30);                  // frames 11..40
    EXPECT_EQ(rec.startingWith("scene").back(), "scene Title");
    frames(5);
    EXPECT_EQ(outgoingTicks, outgoingBefore + 1);
    director().queueTouch(TouchPhase::Began, {1, 1});
    frames(1);
    // One touch gives one call: the old menu's listener went with its scene, and the touches
    // queued during the fade were not saved up.
    EXPECT_EQ(touches, 1);
}

TEST_F(EngineTest, ARequestDuringAFadeWaitsForItsEnd) {
    startScene();
    director().replaceSceneWithFade(0.5, sceneOf<Title>());
    frames(5);
    director().replaceScene(sceneOf<screens::LevelSelect>());
    frames(25);  // frames 0..29: the fade, begun in frame 0, ends in frame 30
    // The incoming scene is reported when the fade ends, not when it starts, so after 30 frames
    // the list still holds just the first scene.
    EXPECT_EQ(rec.startingWith("scene").size(), 1u);
    frames(1);
    EXPECT_EQ(rec.startingWith("scene").back(), "scene Title");
    frames(1);
    // Frame 30 closes the fade and reports Title, and the waiting request is carried out one frame
    // later.
    EXPECT_EQ(rec.startingWith("scene").back(), "scene LevelSelect");
}

TEST_F(EngineTest, EndCleansUpTheRunningSceneAndStopsTheFrames) {
    Layer* title = startScene();
    bool fired = false;
    title->scheduleOnce([&] { fired = true; }, 0.5, &fired);
    // End is called from a handler in the middle of frame 0. The frame finishes, so the index
    // moves on to 1, and the 100 later calls leave it there.
    director().input().addKeyListener(title, [&](int) { director().end(); });
    director().queueKey(kKeyBack);
    frames(1);
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(director().getRunningScene(), nullptr);
    frames(100);
    EXPECT_FALSE(fired);
    EXPECT_EQ(director().frameIndex(), 1);
    EXPECT_EQ(rec.startingWith("app"), (std::vector<std::string>{"app end"}));
}

TEST_F(EngineTest, EndBetweenFramesFreesTheScenesAtOnce) {
    int deaths = 0;
    Scene* first = Scene::create();
    first->addChild(Tracked::create(&deaths));
    director().runWithScene(first);
    frames(2);
    // No frame is running at this point, so the scene is freed before the call returns.
    director().end();
    EXPECT_EQ(deaths, 1);
}

// Puts something into every part checked below, namely a scene, an action, a listener, a stored
// flag and a looping sound, so that each check would fail if reset skipped its part.
TEST_F(EngineTest, ResetReturnsToAFreshEngine) {
    Layer* layer = startScene();
    layer->runAction(RepeatForever::create(DelayTime::create(1)));
    layer->scheduleOnce([] {}, 1, layer);
    director().input().addKeyListener(layer, [](int) {});
    director().store().setBool("k", true);
    director().audio().playEffect("click.mp3", true);
    frames(3);
    director().reset();
    EXPECT_EQ(director().getRunningScene(), nullptr);
    // The value -1 stands for no frame run yet, which frameWhen in the fixture relies on.
    EXPECT_EQ(director().frameIndex(), -1);
    EXPECT_EQ(director().actions().size(), 0u);
    EXPECT_EQ(director().input().listenerCount(), 0u);
    EXPECT_FALSE(director().store().getBool("k"));
    EXPECT_TRUE(director().audio().playing().empty());
    EXPECT_EQ(director().audio().playEffect("x.mp3"), 1u);  // ids start again
}

}  // namespace
}  // namespace enginetest
