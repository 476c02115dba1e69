// What each step start shows and where it brings its tool, the first clamp's
// tap, the sounds of the traced lines and the drill, the syringe's push and
// the level's frame, through the host.
#include <gmock/gmock.h>

#include <cmath>
#include <optional>

#include "level5_support.h"
#include "overlays/Hint.h"
#include "overlays/Particle.h"

using ::testing::ElementsAre;
using namespace level5test;
using engine::Picture;
using engine::Vec2;
using Level = Fibular_Fracture;

namespace {

constexpr double kFrame = 1 / 60.0;
constexpr double kGlide = 2.0;  // one pass of the hand from its start to its end

std::string frames(int n) { return "frames " + std::to_string(n) + "\n"; }

// The hand hint a step start sets going: after `delay` it glides from `from`
// to `to` and jumps back, over and over.
struct HandHint {
    double delay;
    Vec2 from, to;
};

struct Entry {
    const char* section;
    const char* text;  // spoken by the step start; the hand's delay runs from it
    const char* hint;
    Picture* Level::*tool;
    Vec2 rest;
    std::optional<HandHint> hand;  // none: the hand stays parked
};

const Entry kEntries[] = {
    {"# Step 2,", "Rub the cotton on leg", "FF_Tool_Hint_2.png", &Level::cotton, {571, 370}, {}},
    {"# Step 3,", "Apply Injection on given mark", "FF_Tool_Hint_3.png", &Level::syringe, {794, 408},
     HandHint{1.3, {794, 408}, {261, 375}}},
    {"# Step 4,", "Draw on given dotted line", "FF_Tool_Hint_4.png", &Level::pen, {794, 408},
     HandHint{1.3, {794, 408}, {828, 362}}},
    {"# Step 5,", "Cut the skin from right to left", "FF_Tool_Hint_5.png", &Level::scalpel, {794, 408},
     HandHint{1.3, {794, 408}, {828, 362}}},
    {"# Step 6,", "Drag and Drop Bone clamp to center of skin cut", "FF_Tool_Hint_6.png", &Level::clampOne,
     {160, 503}, HandHint{1.3, {160, 503}, {600, 356}}},
    {"# Step 8,", "Drag and Drop Bone clamp inside the Fibular", "FF_Tool_Hint_7.png", &Level::clampTwo,
     {905, 151}, HandHint{0.8, {905, 151}, {600, 276}}},
    {"# Step 9,", "Put Plate on Fibular", "FF_Tool_Hint_8.png", &Level::plate, {160, 503},
     HandHint{1.3, {160, 503}, {600, 276}}},
    {"# Step 10,", "Make Hole by using Drill Machine", "FF_Tool_Hint_9.png", &Level::drill, {160, 503},
     HandHint{1.3, {160, 503}, {514, 354}}},
    {"# Step 11,", "Drag Screw into Hole", "FF_Tool_Hint_10.png", nullptr, {},
     HandHint{1.3, {395, 180}, {514, 354}}},
    {"# Step 12,", "Fit the screw by using screw driver", "FF_Tool_Hint_11.png", &Level::screwDriver, {160, 503},
     HandHint{1.5, {160, 503}, {514, 354}}},
    {"# Step 13,", "Take stitches using niddle", "FF_Tool_Hint_12.png", &Level::needle, {160, 503},
     HandHint{1.3, {160, 503}, {280, 356}}},
    {"# Step 14,", "Apply tube stitches", "FF_Tool_Hint_13.png", &Level::tubeTool, {794, 408},
     HandHint{1.3, {794, 408}, {828, 362}}},
    {"# Step 15,", "Apply tap on stitches", "FF_Tool_Hint_14.png", &Level::tape, {516, 171},
     HandHint{1.3, {516, 171}, {576, 348}}},
};

}  // namespace

class Review : public Level5Test {
protected:
    // Whole frames from now until the hand, started at `glideStart`, is `phase`
    // seconds into a pass.
    int framesToPhase(double glideStart, double phase) const {
        const double into = std::fmod(now() - glideStart, kGlide);
        double wait = phase - into;
        while (wait < 0) wait += kGlide;
        return int(std::lround(wait * 60));
    }
    Vec2 hand() const { return level().hintOverlay->getHandPicture()->getPosition(); }
    void expectNear(Vec2 got, Vec2 want, const char* what) const {
        // A frame of a 2 s glide is under 7 points on the longest path.
        EXPECT_NEAR(got.x, want.x, 8) << what;
        EXPECT_NEAR(got.y, want.y, 8) << what;
    }
};

TEST_F(Review, EachStepStartShowsItsHintBringsItsToolAndPointsTheHandFromToolToTarget) {
    for (const Entry& c : kEntries) {
        SCOPED_TRACE(c.section);
        start();
        reachStep(c.section);
        const Level& l = level();
        EXPECT_EQ(l.hintPicture->getFile(), c.hint);
        EXPECT_EQ(l.hintPicture->getPosition(), (Vec2{130, 218}));
        if (c.tool) {
            const Picture* tool = l.*c.tool;
            EXPECT_EQ(tool->getPosition(), c.rest);
            EXPECT_EQ(tool->getOpacity(), 255);
        } else {
            for (int i = 1; i <= level5::kHoles; ++i)
                EXPECT_EQ(l.screw[i]->getPosition(), (Vec2{l.drillPos[i].x, 180})) << "screw " << i;
        }
        if (!c.hand) {
            EXPECT_EQ(hand(), Hint::kParkingPoint);
            continue;
        }
        const double spokenAt = timeOf(0, std::string("activity PlayTextToSpeech \"") + c.text + "\"");
        ASSERT_GE(spokenAt, 0);
        const double glideStart = spokenAt + c.hand->delay;
        if (now() < glideStart) play("wait " + std::to_string(glideStart - now() + kFrame) + "\n");
        // A quarter and three quarters into a pass, which fixes both ends.
        play(frames(framesToPhase(glideStart, 0.5)));
        const Vec2 quarter = hand();
        play(frames(60));
        const Vec2 threeQuarters = hand();
        const Vec2 span = (threeQuarters - quarter) * 2.0f;
        expectNear(quarter - span * 0.25f, c.hand->from, "the hand starts at the tool");
        expectNear(quarter + span * 0.75f, c.hand->to, "the hand ends on the target");
    }
}

TEST_F(Review, StepOneSlidesTheHintInAndPointsFromTheBottleToTheCotton) {
    const Level& l = level();
    EXPECT_EQ(l.hintPicture->getFile(), "FF_Tool_Hint_1.png");
    EXPECT_EQ(l.hintPicture->getPositionX(), 130 - 1000) << "starts off-screen left";
    play("wait 1.3\n" + frames(30));
    EXPECT_EQ(l.hintPicture->getPosition(), (Vec2{130, 218}));
    for (auto [item, rest] : {std::pair{l.cotton, Vec2{571, 370}}, std::pair{l.spiritBottle, Vec2{855, 422}},
                              std::pair{l.spiritDrop, Vec2{580, 501}}})
        EXPECT_EQ(item->getPosition(), rest) << item->getFile();
    const Vec2 quarter = hand();
    play(frames(60));
    const Vec2 span = (hand() - quarter) * 2.0f;
    expectNear(quarter - span * 0.25f, {855, 422}, "from the bottle");
    expectNear(quarter + span * 0.75f, {571, 370}, "to the cotton");
}

TEST_F(Review, StepSevenRingsTheCutAndTheTapHidesTheRing) {
    reachStep("# Step 7,");
    const Level& l = level();
    EXPECT_EQ(l.hintPicture->getFile(), "FF_Tool_Hint_6.png") << "kept from step 6";
    EXPECT_EQ(l.clampOne->getPosition(), (Vec2{581, 615}));
    EXPECT_EQ(l.hintOverlay->getRingPicture()->getPosition(), (Vec2{600, 356}));
    EXPECT_EQ(hand(), Hint::kParkingPoint);
    play("tap 581 615\n");
    EXPECT_EQ(l.hintOverlay->getRingPicture()->getPosition(), Hint::kParkingPoint);
}

TEST_F(Review, ATouchOnTheFirstClampSlidingBackAfterAMissIsNoTap) {
    reachStep("# Step 6,");
    const Level& l = level();
    const std::size_t m = mark();
    // Let go off the cut, then reach for the clamp at once, as a player retrying would.
    play("drag 160 503 300 700\ndown 300 700\nup 300 700\nwait 0.6\n");
    EXPECT_EQ(sounds(m, "pop_13.mp3"), 0u);
    EXPECT_EQ(l.boneView->getScale(), 0.0f) << "the fibula stays covered";
    EXPECT_EQ(l.clampTwo->getPositionX(), 794 + 1000) << "the second clamp stays parked";
    EXPECT_EQ(l.clampOne->getPosition(), (Vec2{160, 503}));

    // Placed on the cut it asks for the tap, and the tap exposes the fibula.
    play("drag 160 503 580 526\nwait 0.7\ntap 581 615\nwait 0.6\n");
    EXPECT_THAT(spoken(m), ElementsAre("Tap on Bone Clamp for exposed the Fibular",
                                       "Drag and Drop Bone clamp inside the Fibular"));
    EXPECT_EQ(l.boneView->getScale(), 1.0f);
    EXPECT_EQ(l.clampTwo->getPosition(), (Vec2{905, 151}));
}

namespace {

// One traced line: its section, where its tool is taken, the finger points that
// gain its checkpoints in order, its sound and how many times that sounds when
// the points are reached more than a second apart.
struct Traced {
    const char* section;
    Vec2 take;
    std::vector<Vec2> points;
    const char* sound;
    double hold;
    std::size_t spacedSounds;
};

// Finger points that put a tip marker `tip` away from the finger on the cut
// line's dots, right to left; the pen's dots sit a little left of the tube's.
std::vector<Vec2> linePoints(Vec2 tip, bool penDots) {
    static const float kX[] = {878, 790, 700, 610, 522, 431, 345, 256};
    static const float kPenShift[] = {50, 50, 50, 50, 50, 20, 0, 0};
    std::vector<Vec2> out;
    for (int i = 0; i < 8; ++i) out.push_back(Vec2{kX[i] - (penDots ? kPenShift[i] : 0), 362} - tip);
    return out;
}

// Finger points on the first n stitches (the needle's tip is 15 right of and 50 below the finger).
std::vector<Vec2> stitchPoints(int n) {
    std::vector<Vec2> out;
    for (int i = 1; i <= n; ++i) out.push_back({265.0f + 15 * i - 15, 406});
    return out;
}

}  // namespace

TEST_F(Review, EachLineSoundsOnItsHitsAndHoldsItsSoundForItsOwnDelay) {
    const Traced kLines[] = {
        {"# Step 4,", {794, 408}, linePoints({130, 130}, true), "penDraw.mp3", 1.04, 8},
        {"# Step 5,", {794, 408}, linePoints({130, 130}, true), "Cutting.mp3", 0.55, 8},
        {"# Step 13,", {160, 503}, stitchPoints(5), "Pluck.mp3", 0.97, 5},
        {"# Step 14,", {794, 408}, linePoints({100, -50}, false), "Pluck.mp3", 0.97, 1},
    };
    for (const Traced& c : kLines) {
        SCOPED_TRACE(c.section);
        // Back to back, one a frame: one sound, stopped at the end of its hold.
        start();
        reachStep(c.section);
        std::size_t m = mark();
        std::string script = "down " + xy(c.take) + "\n";
        for (Vec2 p : c.points) script += "move " + xy(p) + "\n";
        play(script + "wait 1.2\n");
        EXPECT_EQ(sounds(m, c.sound), 1u);
        const double played = timeOf(m, std::string("sound play \"") + c.sound + "\"");
        const std::string stop = "sound stop id=" + std::to_string(level().sndId);
        EXPECT_NEAR(timeOf(m, stop) - played, c.hold, kFrame + 1e-9);

        // More than a second apart: every gain sounds, but the tube's first only.
        start();
        reachStep(c.section);
        m = mark();
        script = "down " + xy(c.take) + "\n";
        for (Vec2 p : c.points) script += "move " + xy(p) + "\nwait 1.1\n";
        play(script);
        EXPECT_EQ(sounds(m, c.sound), c.spacedSounds);
    }
}

TEST_F(Review, TheDrillStrokesThreeTimesThenFallsSilentAndIsBackAtRestAfterFourSeconds) {
    reachStep("# Step 10,");
    const Level& l = level();
    const std::size_t m = mark();
    play("drag 160 503 514 354\n");
    const double released = now() - kFrame;
    play("wait 4.1\n");
    std::vector<double> strokes;
    for (const std::string& line : since(m, "sound"))
        if (untimed(line).find("\"drill.mp3\"") != std::string::npos) strokes.push_back(std::stod(line) - released);
    ASSERT_EQ(strokes.size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(strokes[k], 1.0 + k, 2 * kFrame) << "stroke " << k + 1;
    EXPECT_NEAR(timeOf(m, "sound stopall") - released, 3.5, 2 * kFrame);
    EXPECT_EQ(l.holePicture[1]->getScale(), 1.0f);
    EXPECT_EQ(l.drill->getPosition(), (Vec2{160, 503}));
    EXPECT_EQ(l.drill->getOpacity(), 255);
}

TEST_F(Review, TheSyringePushesInSixHalfSecondFramesAfterStandingAtItsMark) {
    reachStep("# Step 3,");
    const Level& l = level();
    const std::size_t m = mark();
    play("drag 794 408 391 505\n");  // mark 1
    play("wait 0.5\n");
    EXPECT_EQ(l.syringe->getPosition(), (Vec2{420, 520}));
    play("wait 0.5\n");
    EXPECT_EQ(l.syringe->getPosition(), (Vec2{405, 505}));
    EXPECT_EQ(sounds(m, "injection.mp3"), 1u);
    std::vector<std::string> shown;
    for (int k = 0; k < 6; ++k) {
        play(frames(k == 0 ? 15 : 30));
        shown.push_back(l.syringe->getFile());
    }
    EXPECT_THAT(shown, ElementsAre("FF_Tool_2_2.png", "FF_Tool_2_3.png", "FF_Tool_2_4.png", "FF_Tool_2_4.png",
                                   "FF_Tool_2_3.png", "FF_Tool_2_2.png"));
}

TEST_F(Review, TheBannerIsRefreshedEverySecondAndTheOverlaysSitAtTheirLayers) {
    const std::size_t m = mark();
    play("wait 3.1\n");
    EXPECT_EQ(countStarting(m, "log \"Name ->  Tag-> 100"), 3u);
    const Level& l = level();
    EXPECT_EQ(l.hintOverlay->getLocalZOrder(), 100);
    EXPECT_EQ(l.particleLayer->getLocalZOrder(), 100);
    EXPECT_EQ(l.getTag(), 100);
}
