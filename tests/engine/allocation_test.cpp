// What the frame loop costs the heap: a steady frame (no new action, timer or node)
// makes no heap allocation, and starting tweens costs what the tween benchmark says.
#include "fixture.h"
#include "heap_count.h"

namespace enginetest {
namespace {

using namespace engine;

class Ticker : public Layer {
public:
    static Ticker* create() { return engine::createNode<Ticker>(); }
    void update(float) override { ++ticks; }
    int ticks = 0;
};

TEST_F(EngineTest, ASteadyFrameMakesNoHeapAllocation) {
    Scene* scene = Scene::create();
    Ticker* level = Ticker::create();
    scene->addChild(level);
    level->scheduleUpdate();
    int calls = 0;
    for (int i = 0; i < 150; ++i) {
        Picture* p = Picture::create(i % 2 ? "a.png" : "frame1.png");
        p->setPosition(float(i * 7 % 1024), float(i * 13 % 768));
        level->addChild(p, i % 5);
        switch (i % 6) {
            case 0: p->runAction(RepeatForever::create(Sequence::create({MoveBy::create(0.5, {10, 0}), MoveBy::create(0.5, {-10, 0})}))); break;
            case 1: p->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(0.3, 0.5f), ScaleTo::create(0.3, 0.4f)}))); break;
            case 2: p->runAction(RepeatForever::create(Sequence::create({FadeOut::create(0.4), FadeIn::create(0.4), CallFunc::create([&] { ++calls; })}))); break;
            case 3: p->runAction(Repeat::create(Animate::createNumbered("frame%d.png", 1, 3, 0.1), 1000000)); break;
            case 4: p->runAction(RepeatForever::create(EaseBackOut::create(RotateTo::create(0.5, 720)))); break;
            default: break;
        }
    }
    for (int i = 0; i < 3; ++i)
        director().input().addTouchListener(level, {[](const Touches&) {}, {}, {}, {}});
    director().runWithScene(scene);
    frames(120);  // warm-up: first steps, pool drains, scratch buffers reach their size
    const int ticks = level->ticks;
    startCountingHeap();
    frames(100);
    EXPECT_EQ(stopCountingHeap().allocations, 0);
    // The counter itself works: starting an action whose block size nothing here has
    // used yet is seen (its child list takes a new chunk).
    std::vector<Action*> steps;
    for (int i = 0; i < 30; ++i) steps.push_back(DelayTime::create(0.1));
    startCountingHeap();
    level->runAction(Sequence::create(steps));
    EXPECT_GT(stopCountingHeap().allocations, 0);
    EXPECT_EQ(level->ticks, ticks + 100);
    EXPECT_GT(calls, 0);
    EXPECT_EQ(director().actions().size(), 126u);
}

// The tween benchmark's churn: one tween started on each of 1,000 nodes, 30 frames,
// each node's stopped. A first cycle costs a heap allocation for every few dozen
// starts (the kept memory's chunks, the registry's growth); from the third on, once
// the tweens of the first cycles have gone, starting costs none. The sanitizer
// build's reuse delay holds some of them a while longer: it settles a cycle later.
TEST_F(EngineTest, StartingTweensCostsAHeapAllocationForEveryFewDozenAndOnceSettledNone) {
    struct Kind {
        const char* name;
        Action* (*make)();
        double firstCycle;  // most heap allocations per start
    };
    static constexpr auto move = [](float x) -> Action* { return MoveTo::create(10 / 60.0, {x, 0}); };
    static constexpr auto three = []() -> Action* { return Sequence::create({move(10), move(20), move(0)}); };
    const Kind kinds[] = {
        {"single move", [] { return move(10); }, 0.05},
        {"sequence of three", [] { return three(); }, 0.1},
        {"repeated sequence of three", []() -> Action* { return Repeat::create(three(), 3); }, 0.15},
    };
    constexpr int kNodes = 1000;
    constexpr int kSteadyFrom = ActionMemory::kReuseDelay == 0 ? 2 : 3;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        director().reset();
        Layer* layer = startScene();
        std::vector<Node*> nodes;
        for (int i = 0; i < kNodes; ++i) {
            nodes.push_back(Node::create());
            layer->addChild(nodes.back());
        }
        for (int cycle = 0; cycle < 5; ++cycle) {
            startCountingHeap();
            for (Node* n : nodes) n->runAction(kind.make());
            const double perStart = static_cast<double>(stopCountingHeap().allocations) / kNodes;
            if (cycle == 0) {
                EXPECT_LE(perStart, kind.firstCycle);
            } else if (cycle >= kSteadyFrom) {
                EXPECT_EQ(perStart, 0) << "cycle " << cycle;
            }
            frames(30);
            for (Node* n : nodes) n->stopAllActions();
        }
    }
}

}  // namespace
}  // namespace enginetest
