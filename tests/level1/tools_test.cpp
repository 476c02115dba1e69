// The held tool lifted away from its target, the sound throttle, rubbed targets
// and fill marks, played through the steps of the real level.
#include <gmock/gmock.h>

#include "level1_support.h"

using ::testing::ElementsAre;
using namespace level1test;
using engine::Picture;
using engine::Vec2;

namespace {
constexpr Vec2 kSpot{200, 100};  // no target of any step lies here
const std::string kAtSpot = at(kSpot);

std::int64_t frameOf(const std::string& line) { return std::llround(std::stod(line) * 60.0); }

// "0.017 sound play "NFI_Water.mp3" id=2 loop" -> 2
unsigned idOf(const std::string& line) { return static_cast<unsigned>(std::stoul(line.substr(line.find("id=") + 3))); }
}  // namespace

class Tools : public Level1Test {
protected:
    std::vector<std::string> plays(std::size_t m, std::string_view file) const {
        std::vector<std::string> out;
        const std::string start = "sound play \"" + std::string(file) + "\"";
        for (const auto& line : since(m, "sound"))
            if (untimed(line).substr(0, start.size()) == start) out.push_back(line);
        return out;
    }
    std::vector<std::string> stops(std::size_t m, unsigned id) const {
        std::vector<std::string> out;
        for (const auto& line : since(m, "sound"))
            if (untimed(line) == "sound stop id=" + std::to_string(id)) out.push_back(line);
        return out;
    }
};

// Lifted away from every target, the held item goes back to its rest in 0.5 s,
// after 0.1 s for the main tools and for zoom tools 10 to 14.
TEST_F(Tools, ALiftedToolGoesBackToItsRest) {
    struct Case {
        const char* section;
        Vec2 rest;
        bool lags;
        Picture* NailFungalInfection::*single;  // or a numbered tool:
        bool zoom;
        int tool;
    };
    using L = NailFungalInfection;
    const Case cases[] = {
        {"# Main step 1", {929, 321}, true, nullptr, false, 1},
        {"# Main step 2", {877, 308}, true, nullptr, false, 2},
        {"# Main step 3", {930, 269}, true, nullptr, false, 3},
        {"# Main step 4", {923, 236}, true, nullptr, false, 4},
        {"# Main step 5", {967, 246}, true, nullptr, false, 5},
        {"# Main step 6", {935, 260}, true, nullptr, false, 6},
        {"# z1:", {938, 186}, false, nullptr, true, 1},
        {"# z2:", {932, 235}, false, nullptr, true, 2},
        {"# z3, dropper", {920, 234}, false, nullptr, true, 3},
        {"# z3, cotton", {451, 288}, false, &L::cotton, true, 0},
        {"# z4:", {935, 260}, false, nullptr, true, 4},
        {"# z5:", {935, 260}, false, nullptr, true, 5},
        {"# z6:", {895, 216}, false, nullptr, true, 6},
        {"# z7, dropper", {920, 234}, false, nullptr, true, 7},
        {"# z7, cotton", {451, 288}, false, &L::cotton2, true, 0},
        {"# z8:", {924, 230}, false, nullptr, true, 8},
        {"# z9:", {895, 216}, false, nullptr, true, 9},
        {"# z10:", {923, 222}, true, nullptr, true, 10},
        {"# z11:", {923, 222}, true, nullptr, true, 11},
        {"# z12:", {935, 260}, true, nullptr, true, 12},
        {"# z13:", {935, 260}, true, nullptr, true, 13},
        {"# z14:", {923, 222}, true, nullptr, true, 14},
    };
    for (const Case& c : cases) {
        start();
        play(reach(c.section));
        NailFungalInfection& l = level();
        Picture* item = c.single ? l.*c.single : c.zoom ? l.zoomTool[c.tool] : l.mainTool[c.tool];
        ASSERT_EQ(item->getPosition(), c.rest) << c.section;
        play("down " + at(c.rest) + "\nmove " + kAtSpot + "\nup " + kAtSpot + "\nwait 0.55\n");
        EXPECT_EQ(item->getPosition() == c.rest, !c.lags) << c.section << ": back after 0.5 s";
        play("wait 0.1\n");
        EXPECT_EQ(item->getPosition(), c.rest) << c.section;
        EXPECT_FALSE(l.isToolHeld || l.isZoomToolHeld) << c.section;
    }
}

TEST_F(Tools, LiftingTheIceHidesItsRingsAndLiftingTheJugItsWater) {
    play(reach("# z1:"));
    NailFungalInfection& l = level();
    play("down 938 186\n");
    EXPECT_TRUE(l.zoomRoundHint[3]->isVisible());
    play("up 938 186\n");
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(l.zoomRoundHint[i]->isVisible()) << "ring " << i;

    start();
    play("wait 1\ndown 929 321\nmove 559 532\n");
    EXPECT_TRUE(level().waterStream->isVisible());
    play("up 559 532\nwait 0.2\n");
    EXPECT_FALSE(level().waterStream->isVisible());
}

// A looped rubbing sound stops the moment the finger is lifted.
TEST_F(Tools, LoopedSoundsStopAtTouchEnd) {
    struct Case {
        const char* section;
        const char* grab;
        const char* rub;
        const char* file;
    };
    const Case cases[] = {
        {"# Main step 1", "929 321", "300 300", "NFI_Water.mp3"},
        {"# z4:", "935 260", "423 324", "NFI_rubbing_Tool.mp3"},
    };
    for (const Case& c : cases) {
        start();
        play(reach(c.section));
        const std::size_t m = mark();
        play(std::string("down ") + c.grab + "\nrub " + c.rub + " 20\n");
        const auto played = plays(m, c.file);
        ASSERT_EQ(played.size(), 1u) << c.file << ": one play while it runs";
        EXPECT_NE(played[0].find(" loop"), std::string::npos);
        const std::int64_t lifted = host_->clockFrames();
        play(std::string("up ") + c.rub + "\n");
        const auto stopped = stops(m, idOf(played[0]));
        ASSERT_FALSE(stopped.empty()) << c.file;
        EXPECT_EQ(frameOf(stopped[0]), lifted) << c.file;
    }
}

// While a throttled sound plays, rubbing plays nothing more; the sound is stopped
// after its hold and the next rub plays it again.
TEST_F(Tools, TheThrottlePlaysARubbingSoundOncePerHold) {
    play(reach("# Main step 2"));
    const std::size_t m = mark();
    play("down 877 308\nrub 404 567 30\n");  // 0.3 s hold: plays on the 1st and 20th rub
    const auto played = plays(m, "NFI_towel.mp3");
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(frameOf(played[1]) - frameOf(played[0]), 19);
    const auto stopped = stops(m, idOf(played[0]));
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(frameOf(stopped[0]) - frameOf(played[0]), 18);
}

// The reset a touch end leaves waiting keeps its time and stops the next sound,
// whatever that one's own hold.
TEST_F(Tools, AWaitingResetCutsTheNextSoundShort) {
    play("wait 1\n");
    const std::size_t m = mark();
    // The jug is back at its rest after 0.6 s, long before the first hold is over.
    play("down 929 321\nmove 300 300\nup 300 300\nwait 1\ndown 929 321\nmove 300 300\nwait 4\n");
    const auto played = plays(m, "NFI_Water.mp3");
    ASSERT_EQ(played.size(), 2u);
    const auto cut = stops(m, idOf(played[1]));
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(frameOf(cut[0]) - frameOf(played[0]), 187) << "3.11 s after the first sound";
}

// Rub amount 5 below 6 clears on the 51st hit, rub amount 2 below 3 on the 128th.
TEST_F(Tools, RubbedTargetsClearOnTheirExactHit) {
    struct Case {
        const char* section;
        const char* grab;
        const char* rub;
        int hits, amount;
        Picture* (*target)(NailFungalInfection&);
    };
    const Case cases[] = {
        {"# Main step 2", "877 308", "404 567", 51, 5, [](NailFungalInfection& l) { return l.waterDrop[1]; }},
        {"# z1:", "938 186", "333 469", 128, 2, [](NailFungalInfection& l) { return l.zoomSwell[1]; }},
        {"# z3, cotton", "451 288", "577 364", 51, 5, [](NailFungalInfection& l) { return l.cottonInjury; }},
        {"# z4:", "935 260", "423 324", 128, 2, [](NailFungalInfection& l) { return l.rash[1]; }},
        {"# z7, cotton", "451 288", "365 535", 128, 2, [](NailFungalInfection& l) { return l.redNail; }},
        {"# z11:", "923 222", "520 542", 51, 5, [](NailFungalInfection& l) { return l.injuredNail; }},
    };
    for (const Case& c : cases) {
        start();
        play(reach(c.section));
        Picture* target = c.target(level());
        play(std::string("down ") + c.grab + "\nrub " + c.rub + " " + std::to_string(c.hits - 1) + "\n");
        EXPECT_EQ(target->getOpacity(), 255 - c.amount * (c.hits - 1)) << c.section;
        EXPECT_NE(target->getScale(), 0.0f) << c.section;
        play(std::string("rub ") + c.rub + " 1\n");
        EXPECT_EQ(target->getOpacity(), 0) << c.section;
        EXPECT_EQ(target->getScale(), 0.0f) << c.section;
    }
}

// A fill mark is claimed at opacity 1 on its hit; going over it again adds nothing.
TEST_F(Tools, AFillMarkCountsOnce) {
    struct Case {
        const char* section;
        const char* grab;
        const char* mark;
        int NailFungalInfection::*count;
    };
    const Case cases[] = {
        {"# z2:", "932 235", "467 531", &NailFungalInfection::cntZoomCream},
        {"# Main step 3", "930 269", "378 634", &NailFungalInfection::cntGreenCream},
        {"# Main step 6", "935 260", "518 669", &NailFungalInfection::cntFungalCream},
    };
    for (const Case& c : cases) {
        start();
        play(reach(c.section));
        const std::size_t m = mark();
        play(std::string("down ") + c.grab + "\nmove " + c.mark + "\nmove " + kAtSpot + "\nmove " + c.mark +
             "\nrub " + c.mark + " 5\n");
        EXPECT_EQ(level().*c.count, 1) << c.section;
        EXPECT_EQ(plays(m, "NFI_cream put.mp3").size(), 1u) << c.section;
    }
}

// The fungal cream of the close-up is a fill mark too: taken up again while the
// spot still fades in, the tube cannot start the last zoom step a second time.
TEST_F(Tools, TheCloseUpCreamSpotCannotBeHitTwice) {
    play(reach("# z13:"));
    const std::size_t m = mark();
    play("down 935 260\nmove 615 554\nup 615 554\ndown 615 554\nmove 615 554\nup 615 554\nwait 2\n");
    EXPECT_EQ(plays(m, "NFI_cream put.mp3").size(), 1u);
    EXPECT_THAT(spoken(m), ElementsAre("Rub The Cotton On the Cream"));
}
