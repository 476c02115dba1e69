// Touch and key delivery: order, snapshots, removal during dispatch, running scene only.
#include "fixture.h"

namespace enginetest {
namespace {

using namespace engine;

class Input : public EngineTest {
protected:
    EventDispatcher& input() { return director().input(); }
    // Registers a handler for the began phase alone, which notes the name before it runs extra.
    // Both are captured by value, because the handler outlives this call.
    EventDispatcher::ListenerId listen(Node* n, std::string name, std::function<void()> extra = {}) {
        return input().addTouchListener(n, {[this, name, extra](const Touches& t) {
                                                EXPECT_FALSE(t.empty());
                                                got.push_back(name);
                                                if (extra) extra();
                                            },
                                            {}, {}, {}});
    }
    void tap() {
        // A queued touch waits for the next frame, so one frame has to run before got can be
        // checked.
        director().queueTouch(TouchPhase::Began, {100, 100});
        frames(1);
    }
    std::vector<std::string> got;
};

// Drawing goes behind, level, panel, popup, later: a child with negative z comes before its
// parent, and a subtree is drawn whole before the next sibling. Touches run through that list
// backwards.
TEST_F(Input, TopmostNodeFirstInReverseDrawingOrder) {
    Layer* level = startScene();
    Layer* panel = Layer::create();
    Layer* behind = Layer::create();
    Layer* popup = Layer::create();
    level->addChild(panel, 0);
    level->addChild(behind, -1);
    panel->addChild(popup, 5);
    Layer* later = Layer::create();
    level->addChild(later, 0);  // equal z, added later: drawn above panel
    listen(level, "level");
    listen(popup, "popup");
    listen(behind, "behind");
    listen(panel, "panel");
    listen(later, "later");
    tap();
    EXPECT_EQ(got, (std::vector<std::string>{"later", "popup", "panel", "level", "behind"}));
    got.clear();
    // The z value does not change, yet the call moves panel behind later in drawing order, and
    // popup moves along with its parent.
    panel->setLocalZOrder(0);  // re-sorting on a tie puts it on top
    tap();
    EXPECT_EQ(got, (std::vector<std::string>{"popup", "panel", "later", "level", "behind"}));
}

TEST_F(Input, RemovalDuringDispatchStopsFurtherCallsAndAdditionsWaitForTheNextEvent) {
    Layer* level = startScene();
    Layer* popup = Layer::create();
    level->addChild(popup, 10);
    listen(level, "level");
    // The popup removes (and frees) itself in its own handler, and the level adds a
    // listener that must not join this event.
    listen(popup, "popup", [&] {
        popup->removeFromParent();
        popup->setTag(1);  // still alive while its handler runs
    });
    input().addTouchListener(level, {[&](const Touches&) {
                                         // The size is 2 just once, in the first tap after popup
                                         // and level have been noted. In the second tap it is 1
                                         // here, so no further listener is added.
                                         if (got.size() == 2) listen(level, "new");
                                     },
                                     {}, {}, {}});
    tap();
    EXPECT_EQ(got, (std::vector<std::string>{"popup", "level"}));
    got.clear();
    tap();
    EXPECT_EQ(got, (std::vector<std::string>{"level", "new"}));
}

TEST_F(Input, ListenerRemovedByAnEarlierHandlerOfTheSameEventGetsNothing) {
    Layer* level = startScene();
    Layer* top = Layer::create();
    level->addChild(top, 1);
    EventDispatcher::ListenerId lower = listen(level, "level");
    // The top layer is served first, so the lower listener is taken away when the event is already
    // under way but has not reached it.
    listen(top, "top", [&] { input().removeListener(lower); });
    tap();
    EXPECT_EQ(got, (std::vector<std::string>{"top"}));
}

TEST_F(Input, OnlyListenersOfTheRunningSceneHearAnything) {
    Layer* level = startScene();
    Layer* waiting = nullptr;
    // The smart pointers keep the waiting scene and the loose layer alive past the frame. Without
    // them the pool could free both, and the silence would prove nothing about the running scene.
    RefPtr<Scene> next = makeScene(&waiting);
    Layer* loose = Layer::create();
    RefPtr<Layer> keepLoose = loose;
    listen(level, "level");
    listen(waiting, "waiting");
    listen(loose, "loose");
    input().addKeyListener(waiting, [&](int) { got.push_back("waiting key"); });
    tap();
    director().queueKey(kKeyBack);
    frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"level"}));
}

TEST_F(Input, KeysReachEveryKeyListenerAndCancelledNeedsAHandler) {
    Layer* level = startScene();
    Layer* panel = Layer::create();
    level->addChild(panel);
    std::vector<int> keys;
    input().addKeyListener(level, [&](int k) { keys.push_back(k); });
    input().addKeyListener(panel, [&](int k) { keys.push_back(100 + k); });
    input().addTouchListener(level, {{}, {}, [&](const Touches&) { got.push_back("ended"); }, {}});
    // Events queued between two frames are all delivered in the next one, so a single frame is
    // enough for the key and both touches.
    director().queueKey(kKeyBack);
    director().queueTouch(TouchPhase::Cancelled, {1, 1});  // no cancelled handler: ignored
    director().queueTouch(TouchPhase::Ended, {1, 1});
    frames(1);
    // The back key has code 6. The panel lies above the level, so its 100 + 6 comes first, and the
    // key still goes on to the level.
    EXPECT_EQ(keys, (std::vector<int>{106, 6}));
    EXPECT_EQ(got, (std::vector<std::string>{"ended"}));
}

TEST_F(Input, SwitchedOffInputIsDroppedNotPostponed) {
    Layer* level = startScene();
    listen(level, "level");
    input().setEnabled(false);
    // The frame runs while input is off, which uses up the touch. The frame after switching on
    // again therefore has nothing to deliver.
    tap();
    input().setEnabled(true);
    frames(1);
    EXPECT_TRUE(got.empty());
    tap();
    EXPECT_EQ(got.size(), 1u);
}

}  // namespace
}  // namespace enginetest
