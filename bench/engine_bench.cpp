// Frame cost of the engine: a level-sized scene and a stress scene.
#include <benchmark/benchmark.h>

#include "engine/engine.h"

namespace {

using namespace engine;

// Every action loops forever, so each measured frame is a steady one.
Action* loopingAction(int i) {
    switch (i % 5) {
        case 0: return RepeatForever::create(Sequence::create({MoveBy::create(0.5, {10, 0}), MoveBy::create(0.5, {-10, 0})}));
        case 1: return RepeatForever::create(Sequence::create({ScaleTo::create(0.3, 0.5f), ScaleTo::create(0.3, 0.4f)}));
        case 2: return RepeatForever::create(Sequence::create({FadeOut::create(0.4), FadeIn::create(0.4)}));
        // This one is finite, but 1,000,000 passes of 1.4 s are about 84 million frames at 60 a
        // second, so it stays steady as well.
        case 3: return Repeat::create(Sequence::create({MoveTo::create(0.7, {300, 300}), MoveTo::create(0.7, {100, 100})}), 1000000);
        default: return RepeatForever::create(Sequence::create({DelayTime::create(0.2), EaseBackOut::create(ScaleTo::create(0.3, 1.1f)), CallFunc::create([] {})}));
    }
}

void buildScene(int pictures, int actions, int listeners) {
    Director& d = Director::get();
    // For BM_BuildAndTearDownLevel this reset is the teardown half: each iteration first drops the
    // scene that the previous one left running.
    d.reset();
    Scene* scene = Scene::create();
    Layer* level = Layer::create();
    scene->addChild(level);
    Layer* zoom = Layer::create();
    level->addChild(zoom, 1);
    for (int i = 0; i < pictures; ++i) {
        Picture* p = Picture::create("bench.png");
        // Every third picture goes under the nested layer: of 150, 50 land in zoom and 100 in
        // level, with z-orders 0 to 6 mixed in both.
        p->setPosition(float(i * 37 % 1024), float(i * 53 % 768));
        (i % 3 ? level : zoom)->addChild(p, i % 7);
        if (i < actions) p->runAction(loopingAction(i));
    }
    // The first listener belongs to level and the rest to zoom, so three listeners cover both
    // depths of the tree.
    for (int i = 0; i < listeners; ++i)
        d.input().addTouchListener(i ? static_cast<Node*>(zoom) : level, {[](const Touches&) {}, {}, {}, {}});
    d.runWithScene(scene);
    // These frames get the actions under way before a frame benchmark starts its timed loop.
    // BM_BuildAndTearDownLevel calls buildScene inside its loop, so there they are part of the
    // measured time.
    for (int i = 0; i < 60; ++i) d.runFrame();
}

void BM_LevelFrame(benchmark::State& state) {
    buildScene(150, 60, 3);
    for (auto _ : state) Director::get().runFrame();
    Director::get().reset();
}
BENCHMARK(BM_LevelFrame);

void BM_LevelFrameWithTouch(benchmark::State& state) {
    buildScene(150, 60, 3);
    // The scene matches BM_LevelFrame's, so the difference between the two results is the cost of
    // queueing and handling one touch move per frame.
    for (auto _ : state) {
        Director::get().queueTouch(TouchPhase::Moved, {400, 300});
        Director::get().runFrame();
    }
    Director::get().reset();
}
BENCHMARK(BM_LevelFrameWithTouch);

void BM_StressFrame(benchmark::State& state) {
    buildScene(2000, 1000, 3);
    for (auto _ : state) Director::get().runFrame();
    Director::get().reset();
}
BENCHMARK(BM_StressFrame);

void BM_BuildAndTearDownLevel(benchmark::State& state) {
    for (auto _ : state) buildScene(150, 60, 3);
    Director::get().reset();
}
BENCHMARK(BM_BuildAndTearDownLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
