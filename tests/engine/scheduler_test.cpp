// One-shot timers keyed by (node, key) and the per-frame callbacks.
#include "fixture.h"

namespace enginetest {
namespace {

using namespace engine;

// Notes the frame index of each callback, so a test can name the exact frame a timer fired in and
// not just that it fired.
class Probe : public Layer {
public:
    static Probe* create() { return engine::createNode<Probe>(); }
    void tick() { fired.push_back(Director::get().frameIndex()); }
    void other() { others.push_back(Director::get().frameIndex()); }
    void update(float) override { ++updates; }
    std::vector<std::int64_t> fired, others;
    int updates = 0;
};

class Timers : public EngineTest {
protected:
    // The scene is running before a test body starts, so timers requested there count from frame
    // 0.
    void SetUp() override {
        EngineTest::SetUp();
        Scene* scene = Scene::create();
        probe = Probe::create();
        scene->addChild(probe);
        director().runWithScene(scene);
    }
    Probe* probe = nullptr;
};

// 1.0 s is 60 frames, so the first request is due in frame 60. The requests at frame 30 add 6
// frames: other fires in 36, while the second tick request changes nothing.
TEST_F(Timers, ARequestWhileOneWaitsAddsNothingAndKeepsItsTime) {
    probe->scheduleOnce<&Probe::tick>(1.0);
    frames(30);
    probe->scheduleOnce<&Probe::tick>(0.1);  // ignored: the first still waits
    probe->scheduleOnce<&Probe::other>(0.1); // another key is another timer
    EXPECT_TRUE(probe->isScheduled<&Probe::tick>());
    frames(40);
    EXPECT_EQ(probe->fired, (std::vector<std::int64_t>{60}));
    EXPECT_EQ(probe->others, (std::vector<std::int64_t>{36}));
    EXPECT_FALSE(probe->isScheduled<&Probe::tick>());
}

TEST_F(Timers, ARequestFromInsideItsOwnCallbackCountsAsNew) {
    int calls = 0;
    // Captured by reference so the function can pass itself on. If its key were still held during
    // the call, the new request would be ignored and calls would stop at 1.
    std::function<void()> again = [&] {
        EXPECT_FALSE(probe->isScheduled(&calls));  // removed just before it runs
        if (++calls < 3) probe->scheduleOnce(again, 0, &calls);
    };
    probe->scheduleOnce(again, 0, &calls);
    frames(10);
    EXPECT_EQ(calls, 3);
}

TEST_F(Timers, DueTimersRunByDueFrameThenRequestOrderThenPerFrameCallbacks) {
    std::vector<std::string> order;
    probe->scheduleUpdate();
    Probe* watcher = probe;
    // The addresses passed last only serve as distinct keys; two requests sharing one would
    // collapse into the first.
    probe->scheduleOnce([&] { order.push_back("b 0.5"); }, 0.5, &order);
    probe->scheduleOnce([&] { order.push_back("a 0.4"); }, 0.4, &watcher);
    probe->scheduleOnce([&] { order.push_back("c 0.5"); }, 0.5, &probe);
    frames(24);
    // Requested at frame 24 with 6 frames to wait, it ties with b and c in frame 30 and runs last,
    // being requested last. The seven frames below are 24 to 30.
    probe->scheduleOnce([&] { order.push_back("d 0.1"); }, 0.1, &rec);  // due in frame 30 too
    const int updatesBefore = probe->updates;
    frames(7);
    EXPECT_EQ(order, (std::vector<std::string>{"a 0.4", "b 0.5", "c 0.5", "d 0.1"}));
    EXPECT_EQ(probe->updates - updatesBefore, 7);
}

TEST_F(Timers, CancellingAllCallbacksKeepsTheActions) {
    probe->scheduleOnce<&Probe::tick>(0.5);
    probe->scheduleUpdate();
    probe->runAction(MoveBy::create(1.0, {60, 0}));
    frames(2);
    probe->unscheduleAllCallbacks();
    const int updates = probe->updates;
    // Long enough for both outcomes to show: the timer would have been due in frame 30, and the
    // move needs 60 frames to reach x = 60.
    frames(70);
    EXPECT_TRUE(probe->fired.empty());
    EXPECT_EQ(probe->updates, updates);
    EXPECT_NEAR(probe->getPositionX(), 60, 1e-3);
}

TEST_F(Timers, ARemovedNodeLosesItsPendingCallbacks) {
    Probe* child = Probe::create();
    probe->addChild(child);
    child->scheduleOnce<&Probe::tick>(1.0);
    child->scheduleUpdate();
    frames(10);
    RefPtr<Probe> keep = child;  // alive, but out of the tree
    child->removeFromParent();
    // Runs past frame 60, where the child's timer would have fired had removal not dropped it.
    frames(100);
    EXPECT_TRUE(child->fired.empty());
    EXPECT_FALSE(child->isScheduled<&Probe::tick>());
    EXPECT_EQ(child->updates, 10);
}

}  // namespace
}  // namespace enginetest
