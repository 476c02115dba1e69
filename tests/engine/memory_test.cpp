// Lifetimes: the release pool, clean-up of removed subtrees and destroyed scenes,
// and objects that remove themselves while their own code runs.
#include "fixture.h"

namespace enginetest {
namespace {

using namespace engine;

// The destructor writes through the pointer, so the counter must outlive the node. Tests here
// check that the node has died before their counter goes out of scope.
struct Counted : Picture {
    static Counted* create(int* deaths) {
        auto* c = new Counted();
        c->deaths_ = deaths;
        c->initWithFile("a.png");
        // The initial reference passes to the release pool, so a node that nobody else holds goes
        // when the pool is emptied.
        c->autorelease();
        return c;
    }
    ~Counted() override { ++*deaths_; }
    int* deaths_ = nullptr;
    int value = 0;
};

TEST_F(EngineTest, UnownedObjectsGoAtTheEndOfTheFrameAndOwnedOnesStay) {
    Layer* layer = startScene();
    int deaths = 0;
    Counted* kept = Counted::create(&deaths);
    layer->addChild(kept);
    Counted* loose = Counted::create(&deaths);
    {
        RefPtr<Counted> held = Counted::create(&deaths);
        frames(1);
        // The frame has released the pool's reference, so the one left belongs to held.
        EXPECT_EQ(held->referenceCount(), 1);
    }
    EXPECT_EQ(deaths, 2);  // the loose one in the frame, the held one with its pointer
    (void)loose;
    EXPECT_EQ(kept->referenceCount(), 1);
    // The parent holds the last reference, so the node dies within this call and no frame is
    // needed.
    kept->removeFromParent();
    EXPECT_EQ(deaths, 3);
}

TEST_F(EngineTest, CallbacksOfADestroyedSceneNeverRun) {
    Layer* level = startScene();
    bool ran = false;
    auto* tool = Counted::create(new int(0));
    // Takes over the counter allocated above, which the node itself does not free.
    std::unique_ptr<int> deaths(tool->deaths_);
    level->addChild(tool);
    tool->runAction(Sequence::create({DelayTime::create(1), CallFunc::create([&, level] {
                                          level->setTag(5);  // would touch freed memory
                                          ran = true;
                                      })}));
    level->scheduleOnce([&, level] {
        level->setTag(6);
        ran = true;
    }, 2, &ran);
    director().input().addKeyListener(tool, [&](int) { ran = true; });
    // Ten frames are far short of the delays of one and two seconds, so both callbacks are still
    // pending when the scene is replaced. The 200 frames that follow run past both due times.
    frames(10);
    director().replaceScene(makeScene());
    frames(200);
    director().queueKey(kKeyBack);
    frames(1);
    EXPECT_FALSE(ran);
    EXPECT_EQ(*deaths, 1);
    EXPECT_EQ(director().actions().size(), 0u);
    EXPECT_EQ(director().input().listenerCount(), 0u);
}

// At 60 frames a second the fade covers frames 0 to 30. The timer of 0.25 seconds falls due in
// frame 15, while the one of 0.75 would fall due in frame 45, after its scene has gone.
TEST_F(EngineTest, AnOutgoingScenesTimersFireUntilTheFadeEndsThenDrop) {
    Layer* select = startScene();
    std::vector<std::int64_t> fired;
    select->scheduleOnce([&] { fired.push_back(director().frameIndex()); }, 0.25, &fired);
    select->scheduleOnce([&] { fired.push_back(director().frameIndex()); }, 0.75, &select);
    director().replaceSceneWithFade(0.5, makeScene());
    frames(100);
    EXPECT_EQ(fired, (std::vector<std::int64_t>{15}));  // the fade ends in frame 30
}

TEST_F(EngineTest, RemovingASubtreeDropsEverythingOfEveryDescendant) {
    Layer* level = startScene();
    Layer* popup = Layer::create();
    level->addChild(popup, 100);
    int deaths = 0;
    Counted* button = Counted::create(&deaths);
    popup->addChild(button);
    bool ran = false;
    button->runAction(RepeatForever::create(CallFunc::create([&] { ran = true; })));
    button->scheduleOnce([&] { ran = true; }, 1.0, &ran);
    button->scheduleUpdate();
    director().input().addTouchListener(button, {[&](const Touches&) { ran = true; }, {}, {}, {}});
    // Removed from its own listener's handler: the popup's no button.
    director().input().addTouchListener(popup, {[&](const Touches&) { popup->removeFromParent(); }, {}, {}, {}});
    // The button lies above the popup, so its handler runs first and sets ran. The popup's handler
    // then removes the whole subtree.
    director().queueTouch(TouchPhase::Began, {1, 1});
    frames(1);
    EXPECT_EQ(deaths, 1);
    // Cleared because the first touch was meant to reach the button. The next 100 frames cover the
    // one-second timer, the endless action and a second touch.
    ran = false;
    director().queueTouch(TouchPhase::Began, {1, 1});
    frames(100);
    EXPECT_FALSE(ran);
    EXPECT_EQ(director().actions().size(), 0u);
    EXPECT_EQ(director().input().listenerCount(), 0u);
}

TEST_F(EngineTest, ANodeFreedInsideItsOwnTimerLivesUntilTheCallbackReturns) {
    Layer* level = startScene();
    int deaths = 0;
    Counted* spark = Counted::create(&deaths);
    level->addChild(spark);
    spark->scheduleOnce([&, spark] {
        spark->removeFromParent();
        // The parent's reference is gone by now, so it is the running timer that still keeps the
        // node alive.
        EXPECT_EQ(deaths, 0);
        spark->value = 42;  // still whole
    }, 0, spark);
    frames(2);  // requested before frame 0: fires in frame 1
    EXPECT_EQ(deaths, 1);
}

// The node has an action, a timer, an update and a touch listener but no parent. None of these
// holds a reference to it, so it dies with the pool and its destruction has to take the
// registrations along.
TEST_F(EngineTest, ANodeThatNeverEnteredUnregistersWhenFreed) {
    startScene();
    int deaths = 0;
    bool ran = false;
    Counted* orphan = Counted::create(&deaths);
    orphan->runAction(MoveBy::create(1, {1, 1}));
    orphan->scheduleOnce([&] { ran = true; }, 0, orphan);
    orphan->scheduleUpdate();
    director().input().addTouchListener(orphan, {[&](const Touches&) { ran = true; }, {}, {}, {}});
    frames(1);  // the pool frees it
    EXPECT_EQ(deaths, 1);
    frames(5);
    EXPECT_FALSE(ran);
    EXPECT_EQ(director().actions().size(), 0u);
    EXPECT_EQ(director().input().listenerCount(), 0u);
}

}  // namespace
}  // namespace enginetest
