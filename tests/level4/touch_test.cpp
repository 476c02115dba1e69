// What a touch picks up and when, the put-back of a tool let go, the tap steps'
// targets, and the exit popup muting all three handlers.
#include <gmock/gmock.h>

#include "app/globals.h"
#include "level4_support.h"

using engine::Vec2;
using namespace level4test;

namespace {

constexpr Vec2 kRest{755, 295};
constexpr const char* kExitNo = "906 394";

}  // namespace

class Touch : public Level4Test {};

// Let go away from its target, a tool goes back to its rest in 0.5 s and the
// step waits; a touch cancelled by the system does the same.
TEST_F(Touch, AToolLetGoReturnsToItsRestAndTheStepWaits) {
    struct Case {
        int step;
        const char* release;
    };
    const Case cases[] = {{2, "up"}, {4, "cancel"}, {5, "up"}, {8, "up"}, {12, "cancel"}, {15, "up"}, {17, "cancel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + " " + c.release);
        start();
        play(reachStep(c.step));
        HammerToeFootSurgery& l = level();
        engine::Node* tool = l.toolOf(c.step);
        play("down " + at(kRest) + "\nmove 900 700\n");
        ASSERT_TRUE(l.isToolHeld);
        EXPECT_EQ(tool->getPosition(), Vec2(900, 700));
        play(std::string(c.release) + " 900 700\nframes 29\n");
        EXPECT_FALSE(l.isToolHeld);
        EXPECT_NE(tool->getPosition(), kRest) << "still on its way back";
        play("frames 1\n");
        EXPECT_EQ(tool->getPosition(), kRest);
        EXPECT_EQ(l.stepNo, c.step);
        // Once back it can be picked again.
        play("down " + at(kRest) + "\n");
        EXPECT_TRUE(l.isToolHeld);
    }
}

// Only the step's own tool, and only once it runs no action: not while it
// slides in, and not another step's tool lying under the finger.
TEST_F(Touch, OnlyTheStepsIdleToolIsPickedUp) {
    play(before(4) + "wait 2\n");  // the saw is still sliding in
    HammerToeFootSurgery& l = level();
    ASSERT_EQ(l.stepNo, 4);
    const Vec2 sliding = l.sawTool->getPosition();
    play("down " + at(sliding) + "\nmove 600 600\nup 600 600\n");
    EXPECT_FALSE(l.isToolHeld);
    EXPECT_NE(l.sawTool->getPosition(), Vec2(600, 600));

    play("wait 1\n");
    l.tweezersTool->setPosition(kRest);  // next step's tool, over the saw
    l.sawTool->setPosition(300, 150);
    play("down " + at(kRest) + "\nmove 600 600\n");
    EXPECT_FALSE(l.isToolHeld) << "the tweezers belong to step 5";
    play("up 600 600\ndown 300 150\n");
    EXPECT_TRUE(l.isToolHeld);
}

TEST_F(Touch, TapStepsAnswerOnlyOnTheirTarget) {
    HammerToeFootSurgery& l = level();
    // Step 1: the toe's rectangle, edges included.
    play("wait 1\ntap 181 269\ntap 333 269\ntap 257 187\ntap 257 351\n");
    EXPECT_EQ(l.stepNo, 1);
    play("tap 182 350\n");
    EXPECT_EQ(l.stepNo, 2);
    EXPECT_EQ(l.hintNo, 1);

    start();
    play(reachStep(3));
    HammerToeFootSurgery& l3 = level();
    // A drag from the tool's rest over the wound's box is no tap on it, and moves nothing.
    play("drag 755 295 600 600 0.2\n");
    EXPECT_EQ(l3.stepNo, 3);
    play("tap 560 504\n");
    EXPECT_EQ(l3.stepNo, 3) << "right of the wound";
    play("tap 475 504\n");
    EXPECT_EQ(l3.stepNo, 4);
}

// While the exit popup is open the level does nothing: no pick-up, no drag, no
// put-back, no position log. A tool held when it opened stays held; after the
// popup closes the next move places it and the next touch end puts it back.
TEST_F(Touch, TheExitPopupMutesTheLevel) {
    play(reachStep(2) + "down " + at(kRest) + "\nmove 700 500\nkey back\n");
    HammerToeFootSurgery& l = level();
    ASSERT_TRUE(isExitShow);
    ASSERT_TRUE(l.isToolHeld);
    const int ends = l.touchEndCount;
    const std::size_t m = mark();
    play("move 600 600\nup 600 600\nwait 1\ndown 100 100\nmove 200 200\nup 200 200\n");
    EXPECT_TRUE(l.isToolHeld);
    EXPECT_EQ(l.scalpelTool->getPosition(), Vec2(700, 500));
    EXPECT_EQ(l.touchEndCount, ends);
    for (const std::string& line : since(m, "log"))
        EXPECT_EQ(line.find("Vec2(POSX"), std::string::npos) << line;

    // Closed by a finger that stays down: that touch is the popup's to its end,
    // so the held scalpel waits for the next one, which carries it and puts it back.
    play(std::string("down ") + kExitNo + "\n");
    ASSERT_FALSE(isExitShow);
    EXPECT_TRUE(l.isToolHeld);
    play("move 650 450\nup 650 450\nwait 0.6\n");
    EXPECT_EQ(l.scalpelTool->getPosition(), Vec2(700, 500));
    EXPECT_TRUE(l.isToolHeld);
    EXPECT_EQ(l.touchEndCount, ends);
    play("down 100 100\nmove 650 450\n");
    EXPECT_EQ(l.scalpelTool->getPosition(), Vec2(650, 450));
    play("up 650 450\nwait 0.6\n");
    EXPECT_EQ(l.scalpelTool->getPosition(), kRest);
    EXPECT_FALSE(l.isToolHeld);

    // The first tap of the level is muted the same way.
    start();
    play("wait 1\nkey back\ntap 257 269\n");
    EXPECT_EQ(level().stepNo, 1);
}

// Every touch end outside the exit popup is counted and logged in level points.
TEST_F(Touch, EveryTouchEndWritesThePositionLog) {
    HammerToeFootSurgery& l = level();
    const std::size_t m = mark();
    play("tap 12 345\ncancel 600 80\n");
    EXPECT_EQ(l.touchEndCount, 3);
    const auto logs = since(m, "log");
    std::vector<std::string> positions;
    for (const std::string& line : logs)
        if (line.find("Vec2(POSX") != std::string::npos) positions.emplace_back(untimed(line));
    EXPECT_THAT(positions, ::testing::ElementsAre("log \"Vec2(POSX*12,POSY*345)\"", "log \"Vec2(POSX*600,POSY*80)\""));
}
