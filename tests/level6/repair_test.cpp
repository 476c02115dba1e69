// Steps 10 to 19 through the host: the needle that threads one wire at a time,
// the holes and screws in either order and once each, the six wire ends, the
// stitches at most one per 0.2 s, and the cream bar's timing.
#include <gmock/gmock.h>

#include "level6_support.h"
#include "overlays/setting_penal.h"

using namespace level6test;

class Repair : public Level6Test {};

TEST_F(Repair, TheNeedleThreadsOneWireAndCannotBeTakenWhileItRuns) {
    play(reach("# Step 10,"));
    FootTendonRepair& l = level();
    EXPECT_EQ(l.needleWire1->getOpacity(), 255);
    const std::size_t m = mark();
    play("down 821 520\nmove 700 525\n");
    EXPECT_EQ(l.stepNo, 11);
    EXPECT_FALSE(l.isToolHeld);
    // On its way through the muscle it cannot be taken again.
    play("up 700 525\nframes 30\ndown 821 520\nmove 700 525\nup 700 525\nwait 1.5\n");
    EXPECT_EQ(sounds(m, "tool_pick_up.mp3"), 1u);
    EXPECT_EQ(sounds(m, "Pluck.mp3"), 1u);
    EXPECT_EQ(l.stepNo, 11);
    EXPECT_EQ(l.needleWire1->getOpacity(), 0);
    EXPECT_EQ(l.wireLeft1->getOpacity(), 255);
    EXPECT_EQ(l.wireRight1->getOpacity(), 255);
    play("wait 1\n");
    EXPECT_EQ(l.needleWire2->getOpacity(), 255) << "back with the next wire";
}

namespace {

bool allPositionsFinite(const engine::Node* n) {
    if (!n->getPosition().isFinite()) return false;
    for (const engine::Node* child : n->getChildren())
        if (!allPositionsFinite(child)) return false;
    return true;
}

}  // namespace

// The needle's grip is a fixed rectangle that holds a touch wherever the needle
// is, and the needle's drags are converted into zoom layer B. In the 0.5 s
// before step 10's entry the needle is still parked and that layer still
// closed: the needle cannot be taken then, and step 10 plays as usual after.
TEST_F(Repair, TheNeedleCannotBeTakenBeforeItsEntryHasOpenedZoomLayerB) {
    play(reach("# Step 9,") + "tap 555 397\nframes 5\n");
    FootTendonRepair& l = level();
    ASSERT_EQ(l.stepNo, 10);
    const engine::Vec2 parked = l.sewingNeedle->getPosition();
    const auto finite = [this] {
        const bool all = allPositionsFinite(engine::Director::get().getRunningScene());
        EXPECT_TRUE(all) << "at " << now() << " s";
        return all;
    };
    const std::size_t m = mark();
    playWatching("down 821 520\nmove 700 525\nmove 650 525\n", finite);
    EXPECT_FALSE(l.isToolHeld);
    EXPECT_EQ(sounds(m, "tool_pick_up.mp3"), 0u);
    EXPECT_EQ(l.sewingNeedle->getPosition(), parked);
    playWatching("up 650 525\nwait 3.8\n", finite);
    EXPECT_EQ(l.stepNo, 10);
    EXPECT_EQ(l.zoomLayerB->getScale(), l.POSAVG);
    EXPECT_EQ(l.needleWire1->getOpacity(), 255);
    EXPECT_THAT(spoken(m), ::testing::ElementsAre("Insert blue wire to upper muscle"));

    std::string rest;
    reach("# Step 10,", &rest);
    playWatching(rest, finite);
    EXPECT_THAT(spoken(m), ::testing::ElementsAre("Insert blue wire to upper muscle", "Insert white wire to upper muscle",
                                                  "Insert yellow wire to upper muscle", "now connect the fractured muscle",
                                                  "Drill a hole on the lower part on the bone",
                                                  "now attach the wire to the hole", "insert screw with the screw driver",
                                                  "now stitch the incision", "Apply cream", "attach bandaid"));
    EXPECT_TRUE(l.settingPanel->isCompletePopupOpen());
    EXPECT_TRUE(host_->linesOf("error").empty());
}

namespace {

// Two targets of one tool, each reachable alone: a finger that puts the tip on
// target A only, and one on target B only.
struct PairCase {
    const char* name;
    const char* section;
    const char* grip;  // the tool at rest
    const char* fingerA;
    const char* fingerB;
    const char* busy;  // how long the tool is away after a target
    int nextStep;
};

// The drill's tip is (-124, +49) from the finger, the screwdriver's (-150, +45);
// the two holes and screws are 34 points apart at y 206.
const PairCase kPairs[] = {
    {"holes in order", "# Step 14,", "828 381", "584 157", "674 157", "4.3", 15},
    {"holes reversed", "# Step 14,", "828 381", "674 157", "584 157", "4.3", 15},
    {"screws in order", "# Step 16,", "828 381", "620 161", "700 161", "3.3", 17},
    {"screws reversed", "# Step 16,", "828 381", "700 161", "620 161", "3.3", 17},
};

}  // namespace

TEST_F(Repair, HolesAndScrewsAreTakenInEitherOrderAndEachOnce) {
    for (const PairCase& c : kPairs) {
        SCOPED_TRACE(c.name);
        start();
        play(reach(c.section));
        FootTendonRepair& l = level();
        const bool holes = l.stepNo == 14;
        const char* sound = holes ? "drill.mp3" : "bolts.mp3";
        const std::string grip = std::string("down ") + c.grip + "\n";
        const std::size_t m = mark();

        play(grip + "move " + c.fingerA + "\nup 0 0\n");
        EXPECT_FALSE(l.isToolHeld);
        // Busy on its way: not taken, and target A does not count again.
        play("frames 20\n" + grip + "move " + c.fingerA + "\nup 0 0\nwait " + c.busy + "\n");
        play(grip + "move " + c.fingerA + "\n");
        EXPECT_TRUE(l.isToolHeld) << "target A is done: the tool stays held";
        EXPECT_EQ(sounds(m, sound), 1u);
        EXPECT_EQ(l.stepNo, c.nextStep - 1);
        if (holes) {
            EXPECT_EQ(l.drillTool->getTag(), 100);
        }

        play("move " + std::string(c.fingerB) + "\nup 0 0\n");
        EXPECT_EQ(l.stepNo, c.nextStep);
        play("wait 0.6\n");
        EXPECT_EQ(sounds(m, sound), 2u);
        if (holes) {
            EXPECT_EQ(l.drillTool->getTag(), 200);
            EXPECT_GT(l.boneHole1->getOpacity(), 0);
            EXPECT_GT(l.boneHole2->getOpacity(), 0);
        } else {
            EXPECT_EQ(l.drillScrew1->getTag(), 100);
            EXPECT_EQ(l.drillScrew2->getTag(), 100);
            EXPECT_EQ(l.drillScrew1->getFile(), "FTR_Screw.png");
        }
    }
}

TEST_F(Repair, WireEndsAreFixedInAnyOrderAndEachOnce) {
    play(reach("# Step 15,"));
    FootTendonRepair& l = level();
    // Fingers that put the sewing tool's tip (-170, +30) on one open target
    // alone (or on the last open one of its side): targets 6, 4, 5, 3, 1, 2.
    struct End {
        int target;
        const char* finger;
    };
    const End kOrder[] = {{6, "907 200"}, {4, "902 55"}, {5, "904 132"}, {3, "498 220"}, {1, "527 70"}, {2, "496 144"}};
    const std::size_t m = mark();
    int fixed = 0;
    for (const End& e : kOrder) {
        SCOPED_TRACE(e.target);
        play(std::string("down 828 381\nmove ") + e.finger + "\nup 0 0\n");
        EXPECT_EQ(l.wireProbe[e.target]->getTag(), 100);
        ++fixed;
        int done = 0;
        for (int k = 1; k <= 6; ++k) done += l.wireProbe[k]->getTag() == 100;
        EXPECT_EQ(done, fixed) << "one end per touch";
        play("wait 1.8\n");
        if (e.target == 6) {
            // A fixed end does not count again.
            play("down 828 381\nmove 907 200\n");
            EXPECT_TRUE(l.isToolHeld);
            play("up 0 0\nwait 0.6\n");
        }
    }
    EXPECT_EQ(sounds(m, "Pluck.mp3"), 12u) << "two per end";
    EXPECT_EQ(l.stepNo, 16);
    EXPECT_EQ(l.wireRight3->getOpacity(), 0);
    EXPECT_EQ(l.wireRightBent3->getOpacity(), 255);
    EXPECT_EQ(l.wireLeft1->getOpacity(), 0);
    EXPECT_EQ(l.wireLeftBent1->getOpacity(), 255);
}

TEST_F(Repair, StitchesComeAtMostOnePerFifthOfASecondAndAllTwentyEndTheStep) {
    play(reach("# Step 17,"));
    FootTendonRepair& l = level();
    const std::size_t m = mark();
    // A quick pass along the whole wound, one move a frame for half a second.
    std::string sweep = "down 812 534\n";
    for (int i = 0; i < 30; ++i) sweep += "move 554 " + std::to_string(640 - i * 16) + "\n";
    play(sweep);
    const std::size_t quick = sounds(m, "nail_cut.mp3");
    EXPECT_GE(quick, 2u);
    EXPECT_LE(quick, 3u);
    EXPECT_EQ(l.stepNo, 17);

    std::string slow;
    for (int j = 0; j < 20; ++j) slow += "rub 554 " + std::to_string(640 - 25 * j) + " 14\n";
    play(slow + "up 0 0\n");
    EXPECT_EQ(sounds(m, "nail_cut.mp3"), 20u);
    for (int j = 1; j <= 20; ++j) EXPECT_TRUE(l.stitch[j]->isVisible()) << j;
    EXPECT_EQ(l.stepNo, 18);
}

TEST_F(Repair, TheCreamFillsInThreeAndAHalfSecondsAndTheBandAidFollows) {
    play(reach("# Step 18,"));
    FootTendonRepair& l = level();
    const std::size_t m = mark();
    play("down 812 534\nmove 600 500\nframes 209\n");
    EXPECT_LT(l.creamBar->getPercentage(), 100.0f);
    play("frames 1\n");
    EXPECT_EQ(l.creamBar->getPercentage(), 100.0f);
    play("wait 3\n");
    // The cream sound comes 0.5 s after the touch, step 19's entry 4 s after
    // it, and its text 1 s after that.
    const double creamSound = timeOf(m, "sound play \"4.cream put.mp3\"");
    EXPECT_NEAR(timeOf(m, "activity PlayTextToSpeech \"attach bandaid\"") - creamSound, 4.5, 1e-9);
}
