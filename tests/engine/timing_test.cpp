// The frame model: which frame an action completes in and a one-shot fires in.
#include <cmath>

#include "fixture.h"

namespace enginetest {
namespace {

using namespace engine;

struct Duration {
    double seconds;
    std::int64_t frames;  // ceil(60 d - 1e-4)
};

class ActionCounting : public EngineTest, public ::testing::WithParamInterface<Duration> {};

TEST_P(ActionCounting, ActionStartedInFrameKCompletesInFrameKPlusN) {
    const Duration d = GetParam();
    Layer* layer = startScene();
    frames(3);  // start from frame 3, between frames
    layer->runAction(DelayTime::create(d.seconds));
    EXPECT_EQ(layer->getNumberOfRunningActions(), 1);
    const std::int64_t done = frameWhen([&] { return layer->getNumberOfRunningActions() == 0; });
    EXPECT_EQ(done, 3 + d.frames);
}

TEST_P(ActionCounting, OneShotRequestedInFrameKFiresInFrameKPlusAtLeastOne) {
    const Duration d = GetParam();
    Layer* layer = startScene();
    frames(3);
    std::int64_t fired = -1;
    layer->scheduleOnce([&] { fired = director().frameIndex(); }, d.seconds, &fired);
    frames(400);
    EXPECT_EQ(fired, 3 + std::max<std::int64_t>(1, d.frames));
}

INSTANTIATE_TEST_SUITE_P(Durations, ActionCounting,
                         ::testing::Values(Duration{0, 0}, Duration{1.0 / 60, 1}, Duration{0.1, 6},
                                           Duration{double(0.1f), 6}, Duration{0.5, 30}, Duration{0.51, 31},
                                           Duration{1.0 / 3, 20}, Duration{5.8, 348}, Duration{double(5.8f), 348}));

TEST_F(EngineTest, ActionsOfANodeNotYetRunningWaitUntilItEnters) {
    Layer* first = startScene();
    frames(10);
    Layer* next = nullptr;
    RefPtr<Scene> scene = makeScene(&next);  // held: it waits unparented for 50 frames
    Picture* p = Picture::create("a.png");
    next->addChild(p);
    p->runAction(DelayTime::create(0.5));
    std::int64_t fired = -1;
    next->scheduleOnce([&] { fired = director().frameIndex(); }, 0.5, &fired);
    frames(40);  // nothing counts while the scene is not running
    EXPECT_EQ(p->getNumberOfRunningActions(), 1);
    EXPECT_EQ(fired, -1);
    (void)first;
    // Requested in the input phase of frame 50: enters in the scene-change phase of
    // frame 50 and counts from frame 51.
    first->scheduleOnce([&] { director().replaceScene(scene.get()); }, 0, &next);
    const std::int64_t requestFrame = director().frameIndex();
    const std::int64_t done = frameWhen([&] { return p->getNumberOfRunningActions() == 0; });
    EXPECT_EQ(done, requestFrame + 1 + 1 + 30);
    frames(2);
    EXPECT_EQ(fired, requestFrame + 1 + 1 + 30);
}

TEST_F(EngineTest, AChildAddedToARunningParentStartsAtOnce) {
    Layer* layer = startScene();
    frames(5);
    Picture* p = nullptr;
    std::int64_t started = -1;
    layer->scheduleOnce([&] {
        started = director().frameIndex();
        p = Picture::create("a.png");
        p->runAction(MoveBy::create(0.5, {30, 0}));  // held until the add below
        layer->addChild(p);
    }, 0, &started);
    frames(1);
    const std::int64_t done = frameWhen([&] { return p->getNumberOfRunningActions() == 0; });
    EXPECT_EQ(done, started + 30);
    EXPECT_FLOAT_EQ(p->getPositionX(), 30);
}

// Built long before it is added, so its waiting actions sit ahead of the adder's in
// the registry: they must still take their first step in the adding frame.
TEST_F(EngineTest, ANodeEnteringFromAnActionCallbackStepsInThatFrame) {
    Layer* layer = startScene();
    RefPtr<Picture> p = Picture::create("a.png");
    std::int64_t ran = -1;
    p->runAction(CallFunc::create([&] { ran = director().frameIndex(); }));
    p->runAction(ScaleTo::create(0, 2));
    frames(3);
    std::int64_t added = -1;
    layer->runAction(Sequence::create({DelayTime::create(0.1), CallFunc::create([&] {
                                           added = director().frameIndex();
                                           layer->addChild(p.get());
                                       })}));
    while (added < 0) frames(1);
    EXPECT_EQ(ran, added);
    EXPECT_EQ(p->getScale(), 2.0f);
    EXPECT_EQ(p->getNumberOfRunningActions(), 0);
}

TEST_F(EngineTest, RequestsAfterTheActionPhaseCountFromTheNextFrame) {
    EXPECT_EQ(director().requestFrame(), 0);  // before frame 0
    startScene();
    std::int64_t during = -2;
    director().setDrawHook([&] { during = director().requestFrame(); });
    frames(1);
    EXPECT_EQ(during, 1);
    EXPECT_EQ(director().frameIndex(), 1);  // between frames: the next one
    EXPECT_EQ(director().requestFrame(), 1);
}

TEST_F(EngineTest, AStoppedLoopRunsNoFrameAndDoesNotCatchUp) {
    Layer* layer = startScene();
    std::int64_t fired = -1;
    layer->scheduleOnce([&] { fired = director().frameIndex(); }, 1.0, &fired);
    frames(30);
    director().stopAnimation();
    frames(1000);  // the host keeps calling; nothing may run
    EXPECT_EQ(director().frameIndex(), 30);
    EXPECT_EQ(fired, -1);
    director().startAnimation();
    frames(29);
    EXPECT_EQ(fired, -1);
    frames(2);
    EXPECT_EQ(fired, 60);
    EXPECT_EQ(rec.startingWith("loop"), (std::vector<std::string>{"loop stop", "loop start"}));
}

TEST_F(EngineTest, RunningCountIncludesActionsStartedThisFrameAndDropsInTheirLastPhase) {
    Layer* layer = startScene();
    Picture* p = Picture::create("a.png");
    Picture* child = Picture::create("b.png");
    p->addChild(child);
    layer->addChild(p);
    child->runAction(RepeatForever::create(DelayTime::create(1)));
    frames(2);
    int seenInHandler = -1;
    int seenNextFrame = -1;
    director().input().addTouchListener(layer, {[&](const Touches&) {
                                                    p->runAction(ScaleTo::create(0, 2));
                                                    seenInHandler = p->getNumberOfRunningActions();
                                                    layer->scheduleOnce([&] { seenNextFrame = p->getNumberOfRunningActions(); },
                                                                        0, &seenNextFrame);
                                                },
                                                {}, {}, {}});
    director().queueTouch(TouchPhase::Began, {1, 1});
    frames(2);
    EXPECT_EQ(seenInHandler, 1);  // the child's forever action is not counted
    EXPECT_EQ(seenNextFrame, 0);  // the 0 s action left the count in the frame it ran
    EXPECT_EQ(p->getScale(), 2.0f);
}

}  // namespace
}  // namespace enginetest
