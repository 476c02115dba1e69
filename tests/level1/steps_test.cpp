// Step rules worth pinning on their own: when the washing and wiping steps end,
// the injection step's two spots, and the two cottons that must wait for their
// droppers.
#include <gmock/gmock.h>

#include "level1_support.h"
#include "overlays/setting_penal.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace level1test;

class Steps : public Level1Test {};

// The jug's points over drops 1 to 10 (its probe lies 68 left of and 62 above the
// touch).
const char* const kJugOverDrop[] = {
    nullptr,   "559 532", "633 523", "682 470", "558 433", "621 413",
    "555 315", "661 367", "622 292", "537 208", "604 186",
};

// Washing ends once every drop is full, not when the tenth is.
TEST_F(Steps, WashingEndsOnlyWhenAllTenDropsAreFull) {
    std::string allButFive = "wait 1\ndown 929 321\n";
    for (int i = 1; i <= 10; ++i)
        if (i != 5) allButFive += std::string("move ") + kJugOverDrop[i] + "\n";
    play(allButFive + "wait 0.6\nmove 604 186\n");
    NailFungalInfection& l = level();
    EXPECT_EQ(l.waterDrop[10]->getOpacity(), 255);
    EXPECT_EQ(countOf(0, "log \"WaterDrop Done\""), 0u);
    EXPECT_TRUE(l.isToolHeld);

    play(std::string("move ") + kJugOverDrop[5] + "\nwait 0.6\nmove 604 186\n");
    EXPECT_EQ(countOf(0, "log \"WaterDrop Done\""), 1u);
    EXPECT_FALSE(l.isToolHeld);
}

// Wiping ends once every drop is wiped, not when the tenth is.
TEST_F(Steps, WipingEndsOnlyWhenAllTenDropsAreWiped) {
    play(reach("# Main step 2"));
    const std::size_t m = mark();
    play("down 877 308\nrub 449 221 51\n");  // drop 10 alone
    NailFungalInfection& l = level();
    EXPECT_EQ(l.waterDrop[10]->getOpacity(), 0);
    EXPECT_EQ(countOf(m, "log \"WaterDrop Done\""), 0u);
    EXPECT_TRUE(l.isToolHeld);
}

// The two spots in either order; the step ends in the callback that follows the
// second tap, once both spots have shrunk to nothing.
TEST_F(Steps, TheInjectionTreatsBothSpotsInEitherOrder) {
    struct Spot {
        const char* probeOn;  // the injection's touch that puts its probe on the spot
        const char* placed;   // where it is then set down
    };
    const Spot spots[] = {{"517 545", "524 524"}, {"462 285", "454 279"}};
    for (const auto& order : {std::pair{0, 1}, std::pair{1, 0}}) {
        start();
        std::string rest;
        play(reach("# Main step 4", &rest));
        NailFungalInfection& l = level();
        const Spot& a = spots[order.first];
        const Spot& b = spots[order.second];
        const std::size_t m = mark();
        play(std::string("down 923 236\nmove ") + a.probeOn + "\nup " + a.probeOn + "\n");
        EXPECT_EQ(l.mainTool[4]->getOpacity(), 254) << "set down, waiting for its tap";
        EXPECT_EQ(l.heldToolNo, 0);
        play(std::string("tap ") + a.placed + "\nwait 1.5\n");
        EXPECT_EQ(l.injectionSpot[order.first + 1]->getScale(), 0.0f);
        EXPECT_EQ(l.mainTool[4]->getOpacity(), 255) << "waits to be taken up again";

        play(std::string("down ") + a.placed + "\nmove " + b.probeOn + "\nup " + b.probeOn + "\ntap " + b.placed +
             "\nwait 0.9\n");
        EXPECT_EQ(l.injectionSpot[order.second + 1]->getScale(), 0.0f);
        EXPECT_THAT(spoken(m), IsEmpty()) << "the step ends in the callback, not at the spot's scale";
        play("wait 0.2\n");
        EXPECT_EQ(l.mainTool[4]->getOpacity(), 253);
        EXPECT_THAT(spoken(m), IsEmpty()) << "the next text comes once the dropper is in";
        play("wait 1\n");
        EXPECT_THAT(spoken(m), ElementsAre("Apply Some Drop"));
    }
}

// The injection cannot be tapped while it still fades back, nor while a tool
// number is held.
TEST_F(Steps, TheInjectionTapNeedsAnIdleInjectionAndNoNumber) {
    play(reach("# Main step 4"));
    play("down 923 236\nmove 517 545\nup 517 545\ntap 524 524\nwait 0.2\n");
    const std::size_t m = mark();
    play("tap 524 524\n");  // still fading back in
    EXPECT_EQ(pops(m), 0u);

    start();
    play(reach("# Main step 4"));
    NailFungalInfection& again = level();
    play("down 923 236\nmove 517 545\nup 517 545\n");
    again.heldToolNo = 3;
    const std::size_t n = mark();
    play("tap 524 524\nwait 1.5\n");
    EXPECT_EQ(pops(n), 0u);
    EXPECT_NE(again.injectionSpot[1]->getScale(), 0.0f);
}

// Picked before its dropper has wetted it, the first cotton would be dragged under
// the cream tube's number and refill the creams; it must stay where it is.
TEST_F(Steps, TheFirstCottonWaitsForItsDropper) {
    std::string rest;
    play(reach("# z3, dropper", &rest));
    NailFungalInfection& l = level();
    ASSERT_EQ(l.cotton->getOpacity(), 255);
    ASSERT_EQ(l.zoomTool[3]->getNumberOfRunningActions(), 0);
    const std::size_t m = mark();
    play("down 451 288\nmove 467 531\nmove 566 519\nup 566 519\nwait 1\n");
    EXPECT_EQ(pops(m), 0u);
    EXPECT_EQ(l.cotton->getPosition(), engine::Vec2(451, 288));
    EXPECT_EQ(l.cntZoomCream, 3);
    EXPECT_EQ(l.zoomCream[1]->getOpacity(), 0);

    play(rest);
    EXPECT_TRUE(level().settingPanel->isCompletePopupOpen());
    EXPECT_EQ(countOf(0, "activity showInterstitial"), 1u);
}

// Picked before its dropper has wetted it, the second cotton would drag the nail
// puller back to (895, 216), where it shadows the new nail's tool: the level
// could never get past setting the new nail.
TEST_F(Steps, TheSecondCottonWaitsForItsDropper) {
    std::string rest;
    play(reach("# z7, dropper", &rest));
    NailFungalInfection& l = level();
    ASSERT_EQ(l.cotton2->getOpacity(), 255);
    ASSERT_EQ(l.cotton2->getNumberOfRunningActions(), 0);
    const engine::Vec2 puller = l.zoomTool[6]->getPosition();
    const std::size_t m = mark();
    play("down 451 288\nmove 500 400\nup 500 400\nwait 1\n");
    EXPECT_EQ(pops(m), 0u);
    EXPECT_EQ(l.zoomTool[6]->getPosition(), puller);

    play(rest);
    EXPECT_THAT(spoken(m), ::testing::Contains("Set the New Nail"));
    EXPECT_THAT(spoken(m), ::testing::Contains("Wipe Out the cream"));
    EXPECT_TRUE(level().settingPanel->isCompletePopupOpen());
}
