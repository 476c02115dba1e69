// What a touch picks up in the two views and in which order, the idle check, the
// zoom view's open test, the exit popup muting the level, tool numbers that name
// no tool, and the loops that stop as the level leaves.
#include <gmock/gmock.h>

#include "app/globals.h"
#include "level1_support.h"

using namespace level1test;
using engine::Vec2;

namespace {
// A free spot of the main view: nothing of the level lies here.
constexpr Vec2 kSpot{200, 100};
const std::string kAtSpot = at(kSpot);
}  // namespace

class Touch : public Level1Test {};

TEST_F(Touch, OneTouchPicksAZoomItemFirstAndThenAMainItem) {
    play(reach("# z1:"));
    NailFungalInfection& l = level();
    ASSERT_TRUE(l.isZoomOpen());
    l.mainTool[6]->setPosition(938, 186);  // over the ice at its rest
    const std::size_t m = mark();
    play("down 938 186\n");
    EXPECT_EQ(pops(m), 2u);
    EXPECT_TRUE(l.isZoomToolHeld);
    EXPECT_EQ(l.heldZoomToolNo, 1);
    EXPECT_TRUE(l.isToolHeld);
    EXPECT_EQ(l.heldToolNo, 6);

    // Both follow the finger; the put-back serves the zoom view only.
    play("move " + kAtSpot + "\nup " + kAtSpot + "\nwait 1\n");
    EXPECT_EQ(l.zoomTool[1]->getPosition(), Vec2(938, 186));
    EXPECT_EQ(l.mainTool[6]->getPosition(), kSpot);
    EXPECT_FALSE(l.isToolHeld);
    EXPECT_FALSE(l.isZoomToolHeld);
}

// Two items over one point: the one earlier in its view's order is picked.
TEST_F(Touch, ItemsAreTriedInTheirViewsOrder) {
    struct Case {
        bool zoom;
        int earlier, later;
    };
    const Case cases[] = {
        {false, 1, 2}, {false, 2, 3}, {false, 3, 4}, {false, 4, 5}, {false, 5, 6},
        {true, 1, 2},  {true, 3, 4},  {true, 6, 7},  {true, 9, 10}, {true, 13, 14},
    };
    for (const Case& c : cases) {
        start();
        play(c.zoom ? reach("# z1:") : "wait 1\n");
        NailFungalInfection& l = level();
        for (int n : {c.later, c.earlier}) {
            engine::Picture* tool = c.zoom ? l.zoomTool[n] : l.mainTool[n];
            tool->stopAllActions();
            tool->setOpacity(255);
            tool->setPosition(kSpot);
        }
        play("down " + kAtSpot + "\n");
        EXPECT_EQ(c.zoom ? l.heldZoomToolNo : l.heldToolNo, c.earlier)
            << (c.zoom ? "zoom " : "main ") << c.earlier << " before " << c.later;
    }
}

// The arrow's target comes before the tube; a cotton comes right after its dropper
// and is held under the number picked before it.
TEST_F(Touch, ArrowAndCottonsTakeTheirPlaceInTheOrder) {
    {
        NailFungalInfection& l = level();
        play("wait 1\n");
        l.arrowTarget->setOpacity(255);
        l.mainTool[3]->setPosition(l.arrowTarget->getPosition());
        play("down " + at(l.arrowTarget->getPosition()) + "\n");
        EXPECT_TRUE(l.isZoomOpen()) << "the tap opened the zoom view";
        EXPECT_FALSE(l.isToolHeld);
    }
    struct Case {
        int later;  // the zoom tool that comes after the cotton
        bool second;
    };
    for (const Case c : {Case{4, false}, Case{8, true}}) {
        start();
        play(reach("# z1:"));
        NailFungalInfection& l = level();
        engine::Picture* cotton = c.second ? l.cotton2 : l.cotton;
        (c.second ? l.isCotton2Ready : l.isCottonReady) = true;
        cotton->setOpacity(255);
        cotton->setPosition(kSpot);
        l.zoomTool[c.later]->setPosition(kSpot);
        play("down " + kAtSpot + "\n");
        EXPECT_TRUE(l.isZoomToolHeld);
        EXPECT_EQ(l.heldZoomToolNo, 0) << "the cotton keeps the number held before";
        play("move 300 120\n");
        EXPECT_EQ(l.zoomTool[c.later]->getPosition(), kSpot) << "tool " << c.later << " was not picked";
    }
}

// A busy item is not picked, except the main dropper and the fungal cream; the
// first cotton waits for its dropper to be idle, the second for itself.
TEST_F(Touch, OnlyIdleItemsArePickedSaveTwoMainTools) {
    for (int n = 1; n <= NailFungalInfection::kMainTools; ++n) {
        start();
        play("wait 1\n");
        NailFungalInfection& l = level();
        l.mainTool[n]->setPosition(kSpot);
        l.mainTool[n]->runAction(engine::DelayTime::create(10));
        const std::size_t m = mark();
        play("down " + kAtSpot + "\n");
        const bool expected = n == 5 || n == 6;
        EXPECT_EQ(l.isToolHeld, expected) << "main tool " << n;
        EXPECT_EQ(pops(m), expected ? 1u : 0u) << "main tool " << n;
    }
    struct Case {
        const char* what;
        bool busyTool3, busyCotton, picked;
    };
    const Case cases[] = {
        {"cotton, dropper busy", true, false, false},
        {"cotton busy itself", false, true, true},
    };
    for (const Case& c : cases) {
        start();
        play(reach("# z1:"));
        NailFungalInfection& l = level();
        l.isCottonReady = true;
        l.cotton->setOpacity(255);
        l.cotton->setPosition(kSpot);
        if (c.busyTool3) l.zoomTool[3]->runAction(engine::DelayTime::create(10));
        if (c.busyCotton) l.cotton->runAction(engine::DelayTime::create(10));
        play("down " + kAtSpot + "\n");
        EXPECT_EQ(l.isZoomToolHeld, c.picked) << c.what;
    }
}

TEST_F(Touch, AToolStillSlidingInCannotBePicked) {
    play("frames 39\n");  // the jug slides in from 0.2 s to 0.7 s
    NailFungalInfection& l = level();
    const Vec2 midway = l.mainTool[1]->getPosition();
    ASSERT_LT(midway.x, 1024) << "on screen";
    ASSERT_GT(midway.x, 929) << "not yet at rest";
    std::size_t m = mark();
    play("tap " + at(midway) + "\n");
    EXPECT_EQ(pops(m), 0u);
    EXPECT_EQ(l.heldToolNo, 0);

    play("wait 0.2\n");
    m = mark();
    play("down 929 321\n");
    EXPECT_EQ(pops(m), 1u);
    EXPECT_TRUE(l.isToolHeld);
    EXPECT_EQ(l.heldToolNo, 1);
}

TEST_F(Touch, TheZoomViewCountsAsOpenOnlyAtScaleExactlyOne) {
    play(reach("# z1:"));
    NailFungalInfection& l = level();
    for (float scale : {0.0f, 0.5f, 0.999f, 1.001f, 1.0f}) {
        l.zoomLayer->setScale(scale);
        play("down 938 186\n");
        EXPECT_EQ(l.isZoomToolHeld, scale == 1.0f) << "scale " << scale;
        play("up 938 186\nwait 0.6\n");
    }
    // A move while the view is not open leaves the held tool where it is.
    play("down 938 186\n");
    l.zoomLayer->setScale(0.5f);
    play("move " + kAtSpot + "\n");
    EXPECT_EQ(l.zoomTool[1]->getPosition(), Vec2(938, 186));
}

// While "scaleRate" reads 0 the level is squeezed to zero height and every
// touch converts to NaN: the held jug stays where the finger last was, and a
// point of nowhere fills no drop. Once the activity writes the rate back the
// same jug follows the finger and fills again.
TEST_F(Touch, ASqueezedLevelLeavesTheHeldToolWhereItWasAndFillsNothing) {
    play("wait 1\ndown 929 321\nmove " + kAtSpot + "\nset scaleRate float 0\nwait 0.6\n");
    NailFungalInfection& l = level();
    ASSERT_EQ(l.getScaleY(), 0.0f);
    play("move 559 532\nmove 633 523\nwait 0.6\n");
    EXPECT_EQ(l.mainTool[1]->getPosition(), kSpot);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(l.waterDrop[i]->getOpacity(), 0) << "drop " << i;
        EXPECT_EQ(l.waterDrop[i]->getNumberOfRunningActions(), 0) << "drop " << i;
    }
    EXPECT_TRUE(l.isToolHeld);

    play("set scaleRate float 1\nwait 0.6\nmove 559 532\nwait 0.6\n");
    EXPECT_EQ(l.mainTool[1]->getPosition(), Vec2(559, 532));
    EXPECT_EQ(l.waterDrop[1]->getOpacity(), 255);
}

TEST_F(Touch, TheExitPopupMutesAllThreeHandlers) {
    play("wait 1\ndown 929 321\nmove 559 532\n");
    NailFungalInfection& l = level();
    ASSERT_TRUE(l.isToolHeld);
    play("key back\n");
    ASSERT_TRUE(isExitShow);
    const int endsBefore = l.touchEndCount;
    const std::size_t m = mark();

    play("move " + kAtSpot + "\nup " + kAtSpot + "\nwait 1\n");
    EXPECT_EQ(l.mainTool[1]->getPosition(), Vec2(559, 532)) << "moved nothing, put nothing back";
    EXPECT_EQ(l.mainTool[1]->getNumberOfRunningActions(), 0);
    EXPECT_TRUE(l.isToolHeld);
    EXPECT_EQ(l.touchEndCount, endsBefore);

    l.isToolHeld = false;
    play("tap 559 532\n");
    EXPECT_FALSE(l.isToolHeld) << "picked nothing";
    EXPECT_EQ(l.touchEndCount, endsBefore);
    EXPECT_EQ(countStarting(m, "sound play"), 0u);
}

// A held number outside a view's table is ignored by the move handling and the
// put-back, never used as an index.
TEST_F(Touch, ToolNumbersThatNameNoToolAreIgnored) {
    for (int n : {0, -1, 7, 1000}) {
        start();
        play("wait 1\n");
        NailFungalInfection& l = level();
        l.heldToolNo = n;
        l.isToolHeld = true;
        play("move " + kAtSpot + "\nup " + kAtSpot + "\nwait 1\n");
        EXPECT_EQ(l.mainTool[1]->getPosition(), Vec2(929, 321)) << "number " << n;
        for (int t = 1; t <= NailFungalInfection::kMainTools; ++t)
            EXPECT_EQ(l.mainTool[t]->getNumberOfRunningActions(), 0) << "number " << n << ", tool " << t;
        EXPECT_FALSE(l.isToolHeld);
    }
    for (int n : {0, -3, 15, 1000}) {
        start();
        play(reach("# z1:"));
        NailFungalInfection& l = level();
        l.heldZoomToolNo = n;
        l.isZoomToolHeld = true;
        play("move " + kAtSpot + "\nup " + kAtSpot + "\nwait 1\n");
        EXPECT_EQ(l.zoomTool[1]->getPosition(), Vec2(938, 186)) << "number " << n;
        EXPECT_FALSE(l.isZoomToolHeld);
    }
}

// The level runs on through the exit popup's fade; a loop it starts then, the
// way its water step starts one, stops as the level leaves the screen.
TEST_F(Touch, ALoopStartedDuringTheExitFadeStopsWithTheLevel) {
    expectLoopsStartedInTheExitFadeToStop([](NailFungalInfection& l) {
        l.throttledSound("NFI_Water.mp3", true, 3.11);
        return std::vector<unsigned>{l.sndId};
    });
}
