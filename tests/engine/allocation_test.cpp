// A steady frame (no new action, timer or node) makes no heap allocation. Every
// operator new of this test binary goes through the counter below.
#include <atomic>
#include <cstdlib>
#include <new>

#include "fixture.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// The replacements pair malloc with free; the compiler cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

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
    allocations = 0;
    counting = true;
    frames(100);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    // The counter itself works: starting one action is seen.
    counting = true;
    level->runAction(DelayTime::create(1));
    counting = false;
    EXPECT_GT(allocations.load(), 0);
    EXPECT_EQ(level->ticks, ticks + 100);
    EXPECT_GT(calls, 0);
    EXPECT_EQ(director().actions().size(), 126u);
}

}  // namespace
}  // namespace enginetest
