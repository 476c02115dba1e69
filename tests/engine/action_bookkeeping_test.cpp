// The action registry's bookkeeping: a stop takes exactly the node's own actions,
// however the registry has been reshuffled or reset, a node removed from inside one
// of its own actions outlives that step, and a reset from inside one ends the frame,
// whatever composite the callback sits in.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "fixture.h"

namespace enginetest {
namespace {

using namespace engine;

// Actions of many nodes interleaved in the registry while some end on their own, some
// are stopped, and some wait for their node to enter and then move behind the rest.
TEST_F(EngineTest, EachStopTakesExactlyItsNodesActionsThroughEndsStopsAndEntries) {
    Layer* layer = startScene();
    constexpr std::uint32_t kNodes = 12;
    std::vector<RefPtr<Picture>> nodes;
    for (std::uint32_t i = 0; i < kNodes; ++i) {
        nodes.emplace_back(Picture::create("b.png"));
        layer->addChild(nodes.back().get());
    }
    std::uint32_t seed = 12345;
    auto pick = [&](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    auto counts = [&] {
        std::vector<int> out;
        for (auto& n : nodes) out.push_back(n->getNumberOfRunningActions());
        return out;
    };
    int stops = 0, entries = 0;
    for (int step = 0; step < 600; ++step) {
        const std::uint32_t k = pick(kNodes);
        Picture* p = nodes[k].get();
        switch (pick(7)) {
            case 0:
            case 1: p->runAction(DelayTime::create((1 + pick(20)) / 60.0)); break;
            case 2: p->runAction(RepeatForever::create(MoveBy::create(0.1, {6, 0}))); break;
            case 3: {
                std::vector<int> expected = counts();
                expected[k] = 0;
                const Vec2 at = p->getPosition();
                p->stopAllActions();
                ASSERT_EQ(counts(), expected) << "step " << step;
                frames(1);
                ASSERT_EQ(p->getPosition(), at) << "step " << step;
                ++stops;
                break;
            }
            case 4:
                // Out of the scene its actions go; one started meanwhile waits for the entry.
                if (p->getParent()) {
                    p->removeFromParent();
                    p->runAction(MoveBy::create(0.2, {0, 6}));
                } else {
                    layer->addChild(p);
                    ++entries;
                }
                break;
            default: frames(1 + static_cast<int>(pick(3))); break;
        }
        long total = 0;
        for (int c : counts()) total += c;
        ASSERT_EQ(total, static_cast<long>(director().actions().size())) << "step " << step;
    }
    EXPECT_GT(stops, 50);
    EXPECT_GT(entries, 20);
}

// Removes its own target, the last owner, and uses it once more before returning.
struct Wrapping {
    const char* name;
    Action* (*wrap)(Action* removing);
};

class RemovingCallbacks : public EngineTest, public ::testing::WithParamInterface<Wrapping> {};

TEST_P(RemovingCallbacks, TheTargetLivesUntilTheStepEnds) {
    Layer* layer = startScene();
    Picture* doomed = Picture::create("b.png");
    layer->addChild(doomed);
    frames(1);  // the release pool lets go: the layer is the only owner
    bool ranToEnd = false;
    doomed->runAction(GetParam().wrap(CallFunc::create([&] {
        doomed->removeFromParent();
        doomed->setPosition(1, 2);
        ranToEnd = true;
    })));
    frames(5);
    EXPECT_TRUE(ranToEnd);
    EXPECT_EQ(director().actions().size(), 0u);
}

const Wrapping kEveryComposite[] = {
    {"Alone", [](Action* a) { return a; }},
    {"Spawn", [](Action* a) -> Action* { return Spawn::create({MoveBy::create(0.5, {1, 0}), a}); }},
    {"Repeat", [](Action* a) -> Action* { return Repeat::create(a, 3); }},
    {"RepeatForever", [](Action* a) -> Action* { return RepeatForever::create(a); }},
    {"EasedSequence",
     [](Action* a) -> Action* { return EaseBackOut::create(Sequence::create({DelayTime::create(0.05), a})); }},
    {"RepeatedSequenceOfSpawn", [](Action* a) -> Action* {
         return Repeat::create(Sequence::create({ScaleTo::create(0.05, 2), Spawn::create({FadeOut::create(0.05), a})}), 2);
     }},
};

std::string nameOf(const ::testing::TestParamInfo<Wrapping>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(EveryComposite, RemovingCallbacks, ::testing::ValuesIn(kEveryComposite), nameOf);

class ResettingCallbacks : public EngineTest, public ::testing::WithParamInterface<Wrapping> {};

// The host resets the director between runs, and nothing stops a game from doing it
// in a step: the frame ends there, nothing of the old run is left once the step
// returns, and a scene the callback then runs starts from frame 0, as a first one does.
TEST_P(ResettingCallbacks, TheFrameEndsThereAndTheNewRunStartsAtFrameZero) {
    Layer* layer = startScene();
    Node* resetter = Node::create();
    layer->addChild(resetter);
    layer->runAction(RepeatForever::create(MoveBy::create(1, {1, 0})));
    frames(2);
    auto oldRun = std::make_shared<int>(0);  // held by the resetting closure
    Node* fresh = nullptr;
    resetter->runAction(GetParam().wrap(CallFunc::create([this, &fresh, oldRun] {
        director().reset();
        Layer* next = startScene();
        fresh = Node::create();
        next->addChild(fresh);
        fresh->runAction(MoveBy::create(1, {60, 0}));
    })));
    ASSERT_GE(frameWhen([&] { return fresh != nullptr; }, 10), 0);
    EXPECT_EQ(director().frameIndex(), -1);
    EXPECT_EQ(fresh->getPositionX(), 0) << "stepped in the old run's frame";
    EXPECT_EQ(oldRun.use_count(), 1) << "the old run's actions are still held";
    EXPECT_EQ(director().actions().size(), 1u);
    frames(31);  // frames 0 to 30
    EXPECT_FLOAT_EQ(fresh->getPositionX(), 30);
}

INSTANTIATE_TEST_SUITE_P(EveryComposite, ResettingCallbacks, ::testing::ValuesIn(kEveryComposite), nameOf);

// However its caller held it through a reset, a node points into nothing of the
// cleared registry: its stops afterwards, before and after a new start of its own,
// take its own actions only, and another node's move runs to its end.
TEST_F(EngineTest, ANodeHeldThroughAResetStopsOnlyItsOwnActionsAfterwards) {
    struct Case {
        const char* name;
        std::function<void(Layer*, Node*)> holdThroughReset;
    };
    auto twoActions = [](Node* n) {
        n->runAction(MoveBy::create(1, {6, 0}));
        n->runAction(RepeatForever::create(ScaleTo::create(0.1, 2)));
    };
    const Case cases[] = {
        {"in the running scene",
         [&](Layer* layer, Node* kept) {
             layer->addChild(kept);
             twoActions(kept);
             frames(2);
             director().reset();
         }},
        {"in no scene, its actions waiting",
         [&](Layer*, Node* kept) {
             twoActions(kept);
             frames(2);
             director().reset();
         }},
        {"in the scene fading out",
         [&](Layer* layer, Node* kept) {
             layer->addChild(kept);
             twoActions(kept);
             director().replaceSceneWithFade(0.5, makeScene());
             frames(3);
             director().reset();
         }},
        {"the target of the action that resets",
         [&](Layer* layer, Node* kept) {
             layer->addChild(kept);
             twoActions(kept);
             kept->runAction(CallFunc::create([this] { director().reset(); }));
             frames(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director().reset();
        RefPtr<Node> kept = Node::create();
        c.holdThroughReset(startScene(), kept.get());
        ASSERT_EQ(director().actions().size(), 0u);
        ASSERT_EQ(kept->getNumberOfRunningActions(), 0);

        Layer* next = startScene();
        Node* other = Node::create();
        next->addChild(other);
        other->runAction(MoveBy::create(0.5, {30, 0}));
        const Vec2 at = kept->getPosition();
        kept->stopAllActions();
        kept->runAction(MoveBy::create(0.5, {0, 30}));
        kept->stopAllActions();
        EXPECT_EQ(kept->getNumberOfRunningActions(), 0);
        EXPECT_EQ(director().actions().size(), 1u);
        frames(40);
        EXPECT_EQ(other->getPositionX(), 30);
        EXPECT_EQ(kept->getPosition(), at);
        EXPECT_EQ(director().actions().size(), 0u);
    }
}

// The size setter is a virtual a game class may override; a frame animation sets it
// with every new frame.
struct VanishingPicture : Picture {
    static VanishingPicture* create() {
        auto* v = new VanishingPicture();
        v->initWithFile("frame1.png");
        v->autorelease();
        return v;
    }
    void setContentSize(const Size& s) override {
        Picture::setContentSize(s);
        if (!armed) return;
        armed = false;
        removeFromParent();
        setTag(7);
    }
    bool armed = false;
};

TEST_F(EngineTest, AFrameAnimationHoldsAPictureThatRemovesItselfWhenResized) {
    Layer* layer = startScene();
    VanishingPicture* p = VanishingPicture::create();
    layer->addChild(p);
    frames(1);
    p->armed = true;
    p->runAction(Animate::createNumbered("frame%d.png", 1, 3, 0.1));
    frames(3);
    EXPECT_EQ(director().actions().size(), 0u);
    EXPECT_TRUE(layer->getChildren().empty());
}

}  // namespace
}  // namespace enginetest
