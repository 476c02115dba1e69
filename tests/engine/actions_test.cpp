// What each action does to its target, its exact end values and the composites'
// single timeline.
#include <cmath>

#include "fixture.h"

namespace enginetest {
namespace {

using namespace engine;

// Gives every test here its own running scene with one picture on it. The two pointers are set
// only once the base SetUp has run, and nothing here frees them: the picture lives as a child of
// the layer.
class Actions : public EngineTest {
protected:
    void SetUp() override {
        // Must be called by hand, since gtest calls just the most derived SetUp, and it comes
        // before startScene.
        EngineTest::SetUp();
        layer = startScene();
        pic = Picture::create("a.png");
        layer->addChild(pic);
    }
    // Runs the action and the frames up to and including its completion.
    void runToEnd(Action* a, int limit = 5000) {
        pic->runAction(a);
        // Waits for the picture's whole action count to reach zero, so actions started on it
        // earlier are waited for too, while those on other nodes are not.
        frameWhen([&] { return pic->getNumberOfRunningActions() == 0; }, limit);
    }
    Layer* layer = nullptr;
    Picture* pic = nullptr;
};

TEST_F(Actions, MoveToIsAbsoluteAndMoveByAddsUp) {
    pic->setPosition(10, 10);
    // The two moves run together on separate axes, so each sum can be checked alone: x is 10 + 100
    // plus the 1000 set by hand below, y is 10 + 40.
    pic->runAction(MoveBy::create(1.0, {100, 0}));
    pic->runAction(MoveBy::create(0.5, {0, 40}));
    frames(15);
    pic->setPositionX(pic->getPositionX() + 1000);  // a direct set in the middle adds up too
    // The zero delay changes nothing itself; it makes runToEnd wait for both moves still under
    // way.
    runToEnd(DelayTime::create(0));
    frames(60);
    EXPECT_NEAR(pic->getPositionX(), 1110, 1e-2);  // float position, 60 increments
    EXPECT_NEAR(pic->getPositionY(), 50, 1e-3);

    // Left alone, a move-by ends exactly on start + delta, eased or not, with no
    // drift from its float steps.
    pic->setPosition(212, 568);
    pic->runAction(MoveBy::create(0.5, {0, -10}));
    // Runs beside the half-second move, each on its own axis: 212 - 1024 = -812 and 568 - 10 =
    // 558, compared exactly, with no tolerance.
    runToEnd(EaseBackOut::create(MoveBy::create(1.5, {-1024, 0})));
    EXPECT_EQ(pic->getPosition(), Vec2(-812, 558));

    pic->runAction(MoveTo::create(0.5, {3, 7}));
    frames(10);
    pic->setPosition(500, 500);  // overridden: the move-to ends on its target
    // 10 + 25 frames pass the end of the move: the first frame steps at elapsed 0, so 0.5 s is
    // reached on the 31st.
    frames(25);
    EXPECT_EQ(pic->getPosition(), Vec2(3, 7));
}

// Values such as 0.37 and 0.1 have no exact binary form, so blending from start to end in floats
// need not land on the end. The exact comparisons hold only if the last step yields the target
// itself.
TEST_F(Actions, EveryToActionAndEasingEndsExactlyOnItsTarget) {
    auto* bar = ProgressBar::create(Picture::create("b.png"));
    layer->addChild(bar);
    pic->setScale(0.37f);
    pic->setOpacity(3);
    bar->setPercentage(11.1f);
    pic->runAction(EaseBackIn::create(ScaleTo::create(0.7, 1.0f)));
    pic->runAction(EaseBackOut::create(MoveTo::create(0.3, {0.1f, 0.7f})));
    pic->runAction(FadeTo::create(0.9, 255));
    bar->runAction(ProgressTo::create(1.3, 100));
    // The longest action, 1.3 s, needs 78 frames after its first step at elapsed 0.
    frames(100);
    EXPECT_EQ(pic->getScaleX(), 1.0f);
    EXPECT_EQ(pic->getScaleY(), 1.0f);
    EXPECT_EQ(pic->getPosition(), Vec2(0.1f, 0.7f));
    EXPECT_EQ(pic->getOpacity(), 255);
    EXPECT_EQ(bar->getPercentage(), 100.0f);
}

TEST_F(Actions, BackOutOvershootsBeforeSettling) {
    pic->setScale(0);
    pic->runAction(EaseBackOut::create(ScaleTo::create(0.5, 1.0f)));
    float highest = 0;
    // 31 frames are the step at elapsed 0 plus the 30 that fill 0.5 s, so the last one read is the
    // settled value.
    for (int i = 0; i < 31; ++i) {
        frames(1);
        highest = std::max(highest, pic->getScale());
    }
    EXPECT_GT(highest, 1.05f);
    EXPECT_EQ(pic->getScale(), 1.0f);
}

TEST_F(Actions, ZeroDurationsTakeTheirEndValueAtTheFirstStep) {
    pic->setOpacity(200);
    pic->runAction(FadeIn::create(0));
    pic->runAction(ScaleTo::create(0, 0));
    pic->runAction(RotateTo::create(0, 0));
    pic->runAction(MoveTo::create(0, {5, 6}));
    // Started after the move-to, so it has to step after it in the same frame: it takes (5, 6) as
    // its start and ends on (6, 7). The other order would end on (5, 6).
    pic->runAction(EaseBackIn::create(MoveBy::create(0, {1, 1})));
    frames(1);
    EXPECT_EQ(pic->getOpacity(), 255);
    EXPECT_EQ(pic->getScale(), 0.0f);
    EXPECT_EQ(pic->getPosition(), Vec2(6, 7));
    EXPECT_EQ(pic->getNumberOfRunningActions(), 0);
    // Progress worked out as elapsed over duration would be 0 / 0 here, which is NaN in floating
    // point.
    EXPECT_FALSE(std::isnan(pic->getRotation()));
}

TEST_F(Actions, FadesStartFromTheCurrentOpacityAndTruncate) {
    pic->setOpacity(0);
    pic->runAction(Sequence::create({DelayTime::create(0.3), FadeIn::create(1.0)}));
    frames(10);
    pic->setOpacity(1);  // read at the fade's own start, not when it was built
    int lowest = 255;
    // The delay takes 18 frames and the fade 60, so the end falls on frame 78, counted from 0; 10
    // + 80 frames pass it.
    for (int i = 0; i < 80; ++i) {
        frames(1);
        lowest = std::min(lowest, pic->getOpacity());
    }
    EXPECT_EQ(lowest, 1);  // a claimed mark never falls back to 0
    EXPECT_EQ(pic->getOpacity(), 255);

    pic->setOpacity(100);
    pic->runAction(FadeOut::create(1.0));
    frames(1);  // elapsed 0
    frames(1);  // p = 1/60: 100 - 100/60 = 98.33 -> 98
    EXPECT_EQ(pic->getOpacity(), 98);
}

// The angle set first, the angle asked for, and the angle the node is left at, which may differ
// from the one asked for by whole turns.
struct Rotation {
    float from, to, end;
};
// Actions is a plain fixture, so the parameter interface is mixed in; SetUp runs afresh for each
// case.
class RotateRule : public Actions, public ::testing::WithParamInterface<Rotation> {};

TEST_P(RotateRule, GoesTheShortWayFromTheReducedStart) {
    const Rotation r = GetParam();
    pic->setRotation(r.from);
    runToEnd(RotateTo::create(0.5, r.to));
    EXPECT_FLOAT_EQ(pic->getRotation(), r.end);
}

// The cases fit one rule: drop whole turns from the start, take target minus start, and if that is
// beyond 180 either way, shift it by a single turn. 350 to 10 gives -340, then +20, ending at 370.
// 0 to 720 gives 720, then 360, a full turn. 360 to 720 starts from 0 and does the same. Exactly
// -180, from 180 to 0, is left as it is.
INSTANTIATE_TEST_SUITE_P(Cases, RotateRule,
                         ::testing::Values(Rotation{0, 720, 360}, Rotation{360, 720, 360}, Rotation{180, 0, 0},
                                           Rotation{115, 0, 0}, Rotation{0, 115, 115}, Rotation{350, 10, 370},
                                           Rotation{-350, 0, -360}, Rotation{10, 350, -10}));

TEST_F(Actions, RotateToSevenHundredTwentyForeverMakesOneTurnPerPass) {
    // The first pass ends at 360, and the second must reduce that to 0 to turn again. From an
    // unreduced 360 the way to 720 would be 360, less one turn 0, and the picture would stand
    // still.
    pic->runAction(RepeatForever::create(RotateTo::create(0.5, 720)));
    frames(16);  // frame 15: halfway through the first pass
    EXPECT_NEAR(pic->getRotation(), 180, 1e-3);
    frames(30);
    EXPECT_NEAR(pic->getRotation(), 180, 1e-3);  // halfway through the second
}

TEST_F(Actions, SequenceCarriesLeftoverTimeAndRunsSimultaneousInstantsInOrder) {
    std::vector<std::string> calls;
    std::vector<std::int64_t> at;
    auto mark = [&](const char* name) {
        // The name is captured by value because the parameter is gone once mark returns; the
        // vectors are captured by reference and outlive the frames run below.
        return CallFunc::create([&, name] {
            calls.push_back(name);
            at.push_back(director().frameIndex());
        });
    };
    // 0.1 s steps: float accumulation of 1/60 would move a boundary by a frame.
    pic->runAction(Sequence::create({DelayTime::create(0.1), mark("a"), DelayTime::create(0.1),
                                     DelayTime::create(0.1), mark("b"), mark("c"), Place::create({9, 9}),
                                     DelayTime::create(1.0 / 3), mark("d")}));
    frames(60);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "d"}));
    // At 60 frames a second, 0.1 s is frame 6 and 0.3 s frame 18, where b and c share the frame.
    // The last delay adds 20 frames: 38.
    EXPECT_EQ(at, (std::vector<std::int64_t>{6, 18, 18, 38}));
    EXPECT_EQ(pic->getPosition(), Vec2(9, 9));
}

TEST_F(Actions, SpawnLastsAsLongAsItsLongestChild) {
    pic->runAction(Spawn::create({MoveTo::create(1.0, {100, 0}), ScaleTo::create(0.5, 2), CallFunc::create([] {})}));
    const std::int64_t done = frameWhen([&] { return pic->getNumberOfRunningActions() == 0; });
    // The one-second move decides the length. The scale is done by frame 30 and has to hold its
    // end value until then.
    EXPECT_EQ(done, 60);
    EXPECT_EQ(pic->getPosition(), Vec2(100, 0));
    EXPECT_EQ(pic->getScale(), 2.0f);
}

TEST_F(Actions, RepeatCapturesFreshStartValuesEveryPass) {
    runToEnd(Repeat::create(MoveBy::create(0.2, {10, 0}), 3));
    // Each pass starts where the one before ended, 0 to 10 to 20 to 30; a start captured once
    // would leave the picture at 10.
    EXPECT_NEAR(pic->getPositionX(), 30, 1e-4);
    int calls = 0;
    runToEnd(Repeat::create(Sequence::create({DelayTime::create(0.25), CallFunc::create([&] { ++calls; })}), 4));
    EXPECT_EQ(calls, 4);
}

TEST_F(Actions, RepeatOfAMillionPassesKeepsTimeExactDaysLater) {
    auto* repeat = Repeat::create(Sequence::create({ScaleTo::create(0.3, 0.5f), ScaleTo::create(0.3, 0.4f)}), 1000000);
    pic->runAction(repeat);
    // Two hundred thousand frames in: 5555 passes and a bit, no memory grows, the
    // pulse still moves frame by frame.
    frames(200000);
    // A pass is 0.6 s, or 36 frames. The last step is at frame 199999, and 5555 passes take
    // 199980, so it stands 19 frames into the next pass, just inside the second scaling, and the
    // following frame must change the scale.
    EXPECT_EQ(repeat->passesDone(), 5555u);
    const float before = pic->getScale();
    frames(1);
    EXPECT_NE(pic->getScale(), before);
    EXPECT_EQ(director().actions().size(), 1u);
}

// A body that takes no time never uses up the frame's time, so without this limit an endless
// repeat would loop within a single frame.
TEST_F(Actions, ZeroLengthBodyRepeatsAtMostOncePerFrame) {
    int calls = 0;
    auto* repeat = RepeatForever::create(CallFunc::create([&] { ++calls; }));
    pic->runAction(repeat);
    frames(5);
    EXPECT_EQ(calls, 5);
    int finite = 0;
    pic->runAction(Repeat::create(Sequence::create({Show::create(), CallFunc::create([&] { ++finite; })}), 3));
    frames(10);
    EXPECT_EQ(finite, 3);
}

TEST_F(Actions, AnimateFollowsTheFramesSizesAndRestartsEachPass) {
    std::vector<std::string> seen;
    auto* anim = Animate::createNumbered("frame%d.png", 1, 3, 0.1);
    pic->runAction(Repeat::create(anim, 2));
    for (int i = 0; i < 40; ++i) {
        frames(1);
        // Notes a file only when it changes, so the list shows the order of frames and not how
        // long each stayed. Two passes of 0.3 s take 36 frames, within the 40 run.
        if (seen.empty() || seen.back() != pic->getFile()) seen.push_back(pic->getFile());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"frame1.png", "frame2.png", "frame3.png", "frame1.png", "frame2.png",
                                              "frame3.png"}));
    EXPECT_EQ(pic->getFile(), "frame3.png");  // the last frame stays
    EXPECT_EQ(pic->getContentSize(), Size(30, 30));
}

TEST_F(Actions, JumpEndsOnTargetAndInstantsSetState) {
    runToEnd(Sequence::create({JumpTo::create(0.5, {473, 378}, 30, 1), Hide::create(), FlipX::create(true)}));
    EXPECT_EQ(pic->getPosition(), Vec2(473, 378));
    EXPECT_FALSE(pic->isVisible());
    EXPECT_TRUE(pic->isFlippedX());
    // The picture is hidden at this point, so this also needs actions to keep stepping on an
    // invisible node.
    runToEnd(Show::create());
    EXPECT_TRUE(pic->isVisible());
}

TEST_F(Actions, StoppingActionsFromInsideACallbackSkipsAndDoubleStepsNothing) {
    Picture* other = Picture::create("b.png");
    layer->addChild(other);
    int after = 0;
    int otherSteps = 0;
    // Started first, so its callback runs before the other node's actions step.
    pic->runAction(Sequence::create({CallFunc::create([&] {
                                         pic->stopAllActions();      // itself, mid-sequence
                                         other->stopAllActions();    // another node, not yet stepped
                                         // Added while the frame's actions are being stepped, it
                                         // takes its first step in that same frame, which is why
                                         // it ends level with the third picture's move.
                                         other->runAction(MoveBy::create(1.0, {60, 0}));
                                     }),
                                     CallFunc::create([&] { ++after; })}));
    // Counts any step taken before the callback above stops it; it is started later than that
    // sequence, so the count must stay 0.
    other->runAction(RepeatForever::create(CallFunc::create([&] { ++otherSteps; })));
    Picture* third = Picture::create("b.png");
    layer->addChild(third);
    third->runAction(MoveBy::create(1.0, {60, 0}));
    frames(2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(otherSteps, 0);
    EXPECT_EQ(pic->getNumberOfRunningActions(), 0);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1);
    // Both moves stepped once per frame: elapsed 0 and 1/60.
    EXPECT_NEAR(third->getPositionX(), 1, 1e-4);
    EXPECT_NEAR(other->getPositionX(), 1, 1e-4);
}

TEST_F(Actions, ASequenceRemovingItsOwnTargetFinishesItsCallbackSafely) {
    Picture* doomed = Picture::create("b.png");
    layer->addChild(doomed);
    bool ranToEnd = false;
    doomed->runAction(Sequence::create({DelayTime::create(0.1), CallFunc::create([&] {
                                            doomed->removeFromParent();  // frees the last owner
                                            doomed->setPosition(1, 2);   // still alive while it runs
                                            ranToEnd = true;
                                        }),
                                        CallFunc::create([] { FAIL() << "ran after removal"; })}));
    // The delay ends on frame 6. From then on the test reads its own flag and the director's
    // count, not the removed picture, which may no longer exist.
    frames(10);
    EXPECT_TRUE(ranToEnd);
    EXPECT_EQ(director().actions().size(), 0u);
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

using namespace engine;

TEST_F(Actions, StoppingBetweenFramesEndsADelayedSequenceForGood) {
    pic->setPosition(1, 1);
    pic->runAction(Sequence::create({DelayTime::create(1), Place::create({300, 400}),
                                     Repeat::create(Sequence::create({ScaleTo::create(0.3, 0.5f),
                                                                      ScaleTo::create(0.3, 0.4f)}),
                                                    1000000)}));
    frames(30);
    pic->stopAllActions();
    EXPECT_EQ(pic->getNumberOfRunningActions(), 0);
    // Stopped halfway through the delay, then run well past the one-second mark, where a surviving
    // sequence would have placed the picture at (300, 400).
    frames(120);
    EXPECT_EQ(pic->getPosition(), Vec2(1, 1));
    EXPECT_EQ(pic->getNumberOfRunningActions(), 0);
}

}  // namespace
}  // namespace enginetest
