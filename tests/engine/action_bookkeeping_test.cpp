// The action registry's bookkeeping: a stop takes exactly the node's own actions,
// however the registry has been reshuffled, and a node removed from inside one of its
// own actions outlives that step whatever composite the removing callback sits in.
#include <cstdint>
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

INSTANTIATE_TEST_SUITE_P(
    EveryComposite, RemovingCallbacks,
    ::testing::Values(
        Wrapping{"Alone", [](Action* a) { return a; }},
        Wrapping{"Spawn", [](Action* a) -> Action* { return Spawn::create({MoveBy::create(0.5, {1, 0}), a}); }},
        Wrapping{"Repeat", [](Action* a) -> Action* { return Repeat::create(a, 3); }},
        Wrapping{"RepeatForever", [](Action* a) -> Action* { return RepeatForever::create(a); }},
        Wrapping{"EasedSequence",
                 [](Action* a) -> Action* { return EaseBackOut::create(Sequence::create({DelayTime::create(0.05), a})); }},
        Wrapping{"RepeatedSequenceOfSpawn", [](Action* a) -> Action* {
                     return Repeat::create(Sequence::create({ScaleTo::create(0.05, 2), Spawn::create({FadeOut::create(0.05), a})}), 2);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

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
