// The action registry's bookkeeping: a stop takes exactly the node's own actions,
// however the registry has been reshuffled.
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

}  // namespace
}  // namespace enginetest
