// Level 4 checked value by value: the close-up as built, the moment of every
// text and sound counted from the start or the drop of its step, the tools'
// slides, the banner's period, and the level on a window twice the design size,
// where what is written unscaled parts from what is scaled.
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <sstream>

#include "common/one_frame_each.h"
#include "level4_support.h"
#include "overlays/Hint.h"
#include "overlays/Particle.h"
#include "overlays/setting_penal.h"

using engine::Node;
using engine::Vec2;
using namespace level4test;

namespace {

constexpr Vec2 kRest{755, 295};
constexpr Vec2 kParking{1455, 295};

}  // namespace

class Review : public Level4Test {
protected:
    // Frames at which each step became the current one, and at which the drag of
    // each tool step met its target.
    struct Timeline {
        std::map<int, long> start{{1, 0}};
        std::map<int, long> drop;
        std::vector<std::pair<long, Vec2>> hand;  // where the hand picture went, and when
    };

    // The playthrough one frame at a time (a tap as its down and its up, a rub as
    // its moves, a wait as single frames), noting when the step changes and when
    // a held tool is let go by its own drop rather than by a lift.
    Timeline playFrameByFrame() {
        Timeline t;
        HammerToeFootSurgery& l = level();
        auto one = [&](const std::string& command) {
            const int step = l.stepNo;
            const bool held = l.isToolHeld;
            play(command + "\n");
            const long frame = static_cast<long>(host_->clockFrames()) - 1;
            if (held && !l.isToolHeld && command.rfind("move ", 0) == 0) t.drop[step] = frame;
            if (l.stepNo != step) t.start.emplace(l.stepNo, frame);
            const Vec2 hand = l.hintOverlay->getHandPicture()->getPosition();
            if (t.hand.empty() || t.hand.back().second != hand) t.hand.emplace_back(frame, hand);
        };
        for (const leveltest::OneFrame& f : leveltest::oneFrameEach(playthrough())) one(f.command);
        return t;
    }

    // Frames at which `file` was played.
    std::vector<long> soundFrames(std::string_view file) const {
        std::vector<long> out;
        const std::string start = "sound play \"" + std::string(file) + "\"";
        for (const std::string& line : since(0, "sound"))
            if (untimed(line).substr(0, start.size()) == start) out.push_back(frameOf(line));
        return out;
    }
};

// Every node of the close-up in the order it is added, with its picture, place
// and first look; then the bars' geometry and the main view around it.
TEST_F(Review, TheCloseUpIsBuiltRowByRowInItsOrder) {
    const HammerToeFootSurgery& l = level();
    struct Row {
        const char* file;
        Vec2 at;
        bool visible;
        int opacity;
        float rotation;
    };
    constexpr bool kShown = true, kHidden = false;
    std::vector<Row> rows = {
        {"HammerToeFootSurgery_Bg_pop.png", {512, 384}, kShown, 255, 0},
        {"HTS_POP_FootBack.png", {512, 384}, kShown, 255, 0},
        {"HTS_POP_BoneTopCut.png", {653, 620}, kShown, 255, 0},
        {"HTFS_TopboneHole.png", {501, 546}, kHidden, 255, 0},
        {"HTFS_TopboneCut_1.png", {495, 548}, kShown, 255, 0},
        {"HTFS_TopboneLine.png", {517, 548}, kShown, 0, 0},
        {"HTS_POP_BoneBottom_Cut.png", {436, 406}, kShown, 255, 0},
        {"HTFS_BotboneHole.png", {468, 488}, kHidden, 255, 0},
        {"HTFS_botboneCut_1.png", {464, 489}, kShown, 255, 0},
        {"HTFS_BotBoneLine.png", {458, 482}, kShown, 0, 0},
        {"HTS_POP_BoneTopFullFixed.png", {567, 662}, kShown, 0, -50},
        {"HTFS_FixedBone.png", {451, 416}, kShown, 0, 0},
        {"HTS_POP_FootHidden.png", {512, 384}, kShown, 255, 0},
        {"HTS_POP_FootUnfixed.png", {512, 384}, kShown, 255, 0},
        {"HTFS_CutmarkWound.png", {475, 504}, kShown, 0, 0},
        {"HTFS_CutmarkLine.png", {475, 504}, kShown, 0, 0},
        {"HTFS_Screw_1_Half.png", {518, 539}, kShown, 0, 0},
        {"HTFS_CutmarkRedLine.png", {475, 504}, kShown, 255, 0},
    };
    for (Vec2 p : {Vec2{506, 561}, Vec2{477, 537}, Vec2{454, 510}, Vec2{436, 478}, Vec2{425, 438}})
        rows.push_back({"HTFS_BotboneHole.png", p, kHidden, 255, 0});
    rows.push_back({"HTFS_FingerCutMark.png", {430, 426}, kShown, 0, 0});
    for (Vec2 p : {Vec2{462, 462}, Vec2{447, 448}, Vec2{432, 433}, Vec2{417, 420}, Vec2{406, 405}, Vec2{393, 393}})
        rows.push_back({"HTFS_Stitch_1.png", p, kHidden, 255, 0});
    rows.push_back({"HTFS_Cream.png", {432, 434}, kShown, 255, 0});
    for (const char* tool : {"HTFS_SkinCutTool.png", "HTFS_BoneCutTool2.png", "HTFS_BoneTwessers.png",
                             "HTFS_DrillTool1_1.png", "HTFS_DrillTool1_2.png", "HTFS_DrillTool2_1.png",
                             "HTFS_DrillTool2_2.png", "HTFS_Screw_1.png", "HTFS_StitchTool.png", "HTFS_CreamTool.png",
                             "HTFS_BandaidTape.png"})
        rows.push_back({tool, kParking, kShown, 255, 0});
    rows.push_back({"HTFS_BotboneHole.png", {512, 384}, kHidden, 255, 0});

    const std::vector<Node*>& children = l.zoomLayer->getChildren();
    ASSERT_EQ(children.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("close-up node " + std::to_string(i + 1) + " " + rows[i].file);
        const Node* n = children[i];
        const auto* bar = dynamic_cast<const engine::ProgressBar*>(n);
        const auto* picture = bar ? bar->getPicture() : dynamic_cast<const engine::Picture*>(n);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getFile(), rows[i].file);
        EXPECT_EQ(n->getPosition(), rows[i].at);
        EXPECT_EQ(n->isVisible(), rows[i].visible);
        EXPECT_EQ(n->getOpacity(), rows[i].opacity);
        EXPECT_EQ(n->getRotation(), rows[i].rotation);
        EXPECT_EQ(n->getLocalZOrder(), 0);
    }
    for (int i = 1; i <= HammerToeFootSurgery::kStitches; ++i) {
        EXPECT_EQ(l.stitchTop[i]->getParent(), l.stitch[i]);
        EXPECT_EQ(l.stitchTop[i]->getFile(), "HTFS_Stitch_2.png");
        EXPECT_FALSE(l.stitchTop[i]->isVisible());
    }
    EXPECT_TRUE(l.tweezersTool->isFlippedX());
    EXPECT_EQ(l.tipMarker, children.back());

    struct BarRow {
        const char* name;
        const engine::ProgressBar* bar;
        Vec2 rate, midpoint;
        float percentage;
    };
    const BarRow bars[] = {
        {"cut line", l.cutBar, {1, 0}, {1, 1}, 0},
        {"cream", l.creamBar, {0, 1}, {0, 1}, 0},
        {"upper hole tool", l.holeToolUpper, {1, 0}, {0, 0.5f}, 100},
        {"lower hole tool", l.holeToolLower, {0, 1}, {0, 1}, 100},
        {"upper drill", l.drillToolUpper, {1, 0}, {0, 0.5f}, 100},
        {"lower drill", l.drillToolLower, {0, 1}, {0, 1}, 100},
        {"screw", l.screwTool, {1, 0}, {0, 0.5f}, 100},
    };
    for (const BarRow& b : bars) {
        EXPECT_EQ(b.bar->getBarChangeRate(), b.rate) << b.name;
        EXPECT_EQ(b.bar->getMidpoint(), b.midpoint) << b.name;
        EXPECT_EQ(b.bar->getPercentage(), b.percentage) << b.name;
    }

    // The level's own children in draw order: by z, and in the order added where z is equal.
    struct Child {
        const Node* node;
        int z;
    };
    const Child own[] = {{l.bgPicture, 0},  {l.footPicture, 0},     {l.zoomLayer, 5},     {l.hintPicture, 10},
                         {l.laterCard, 50}, {l.particleLayer, 100}, {l.hintOverlay, 100}, {l.settingPanel, 150}};
    const std::vector<Node*>& top = l.getChildren();
    ASSERT_EQ(top.size(), std::size(own));
    for (std::size_t i = 0; i < top.size(); ++i) {
        EXPECT_EQ(top[i], own[i].node) << "level child " << i;
        EXPECT_EQ(top[i]->getLocalZOrder(), own[i].z) << "level child " << i;
    }
    EXPECT_EQ(l.bgPicture->getFile(), "HammerToeFootSurgery_Bg.png");
    EXPECT_EQ(l.footPicture->getFile(), "HammerToeFootUnfixed_Bg.png");
    EXPECT_EQ(l.laterCard->getFile(), "HTFS_SomeTimeLter.png");
    EXPECT_EQ(l.hintPicture->getFile(), "HTFS_Hint_1.png");
    for (const Node* n : {static_cast<const Node*>(l.bgPicture), static_cast<const Node*>(l.footPicture),
                          static_cast<const Node*>(l.laterCard)})
        EXPECT_EQ(n->getPosition(), Vec2(512, 384));
    EXPECT_EQ(l.laterCard->getScale(), 0.0f);
    EXPECT_EQ(l.zoomLayer->getPosition(), Vec2(0, 0));
    EXPECT_EQ(l.getTag(), 100);
    EXPECT_EQ(l.touchEndCount, 1);
}

// A number outside the steps starts nothing: no tool moves, nothing is said.
TEST_F(Review, AStepNumberOutsideTheStepsStartsNothing) {
    play("wait 1\n");
    HammerToeFootSurgery& l = level();
    const int levelActions = l.getNumberOfRunningActions();
    const std::size_t m = mark();
    for (int step : {0, -1, 20, 100}) {
        l.stepNo = step;
        l.endtoolfunc();
    }
    EXPECT_EQ(l.getNumberOfRunningActions(), levelActions);
    for (int step = 1; step <= HammerToeFootSurgery::kLastStep; ++step)
        if (const Node* tool = l.toolOf(step)) {
            EXPECT_EQ(tool->getNumberOfRunningActions(), 0) << step;
        }
    EXPECT_EQ(l.zoomLayer->getNumberOfRunningActions(), 0);
    EXPECT_EQ(l.hintPicture->getNumberOfRunningActions(), 0);
    play("wait 3\n");
    EXPECT_THAT(spoken(m), ::testing::IsEmpty());
    EXPECT_FALSE(l.settingPanel->isCompletePopupOpen());
}

// Each text comes its own delay after its step has started; steps 3, 15 and 17
// start some time after their number is set (the next frame, under the grown
// card, at the end of the cream's strokes).
TEST_F(Review, EveryTextAndSoundComesAtItsTimeInItsStep) {
    const Timeline t = playFrameByFrame();
    ASSERT_TRUE(level().settingPanel->isCompletePopupOpen());

    struct Said {
        int step;
        const char* text;
        long frames;  // after the step number was set
    };
    const Said texts[] = {
        {1, "Tap on the injured finger", 30},
        {2, "Cut the skin", 60},
        {3, "Tap to expose the bone", 1 + 30},
        {4, "Cut the Front part of the upper bone", 60},
        {5, "Remove the Cut part of upper bone", 60},
        {6, "Cut the Front part of the lower bone", 60},
        {7, "Remove the Cut part of lower bone", 60},
        {8, "Create hole in the Center of Upper bone", 60},
        {9, "Create hole in the Center of Lower bone", 60},
        {10, "Drill a hole in the Upper bone", 60},
        {11, "Drill a hole in the Lower bone", 60},
        {12, "Insert Screw to Join the bone", 60},
        {13, "Tap to Attatch Bone", 12},
        {15, "Stitch the wound", 30 + 90},
        {16, "Apply Cream", 90},
        {17, "Apply BandAid", 90 + 90},
    };
    std::vector<std::pair<std::string, long>> heard;
    const std::string call = "PlayTextToSpeech \"";
    for (const std::string& line : since(0, "activity"))
        if (const auto pos = line.find(call); pos != std::string::npos)
            heard.emplace_back(line.substr(pos + call.size(), line.size() - pos - call.size() - 1), frameOf(line));
    ASSERT_EQ(heard.size(), std::size(texts));
    for (std::size_t i = 0; i < heard.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(texts[i].step));
        ASSERT_TRUE(t.start.count(texts[i].step));
        EXPECT_EQ(heard[i].first, texts[i].text);
        EXPECT_EQ(heard[i].second - t.start.at(texts[i].step), texts[i].frames);
    }

    // Sounds after the drop that ends a tool step (or the tap of a tap step).
    struct Heard {
        int step;
        const char* file;
        long at;
    };
    const Heard sounds[] = {
        {4, "cut.mp3", t.drop.at(4) + 30},            // the saw's first stroke
        {5, "pick-the-Taka.mp3", t.drop.at(5)},       // the tweezers take the piece at once
        {6, "cut.mp3", t.drop.at(6) + 30},
        {7, "pick-the-Taka.mp3", t.drop.at(7)},
        {8, "drillsound.mp3", t.drop.at(8) + 30},     // the hole shows after 0.5 s
        {9, "drillsound.mp3", t.drop.at(9) + 30},
        {10, "drillsound.mp3", t.drop.at(10) + 30},
        {11, "drillsound.mp3", t.drop.at(11) + 30},
        {12, "screwSound.mp3", t.drop.at(12) + 30},   // as the screw starts turning in
        {13, "pick-the-Taka.mp3", t.start.at(14)},
        {14, "pick-the-Taka.mp3", t.start.at(15)},
        {16, "pipe.mp3", t.drop.at(16) + 90},         // at the end of the cream's strokes
        {17, "pick-the-Taka.mp3", t.drop.at(17)},
    };
    for (const Heard& s : sounds) {
        const std::vector<long> frames = soundFrames(s.file);
        EXPECT_THAT(frames, ::testing::Contains(s.at)) << "step " << s.step << " " << s.file;
    }

    // All of them, in order, each played once and none looped.
    std::vector<std::string> files;
    for (const std::string& line : since(0, "sound")) {
        const std::string_view rest = untimed(line);
        EXPECT_EQ(rest.find(" loop"), std::string_view::npos) << line;
        files.emplace_back(rest.substr(0, rest.find(" id=")));
    }
    std::vector<std::string> expected;
    const auto add = [&expected](const char* file, int n) {
        for (int i = 0; i < n; ++i) expected.push_back("sound play \"" + std::string(file) + "\"");
    };
    add("nail_cut.mp3", 5);
    add("cut.mp3", 1);
    add("pick-the-Taka.mp3", 1);
    add("cut.mp3", 1);
    add("pick-the-Taka.mp3", 1);
    add("drillsound.mp3", 4);
    add("screwSound.mp3", 1);
    add("pick-the-Taka.mp3", 2);
    add("nail_cut.mp3", 6);
    add("pipe.mp3", 1);
    add("pick-the-Taka.mp3", 1);
    EXPECT_THAT(files, ::testing::ElementsAreArray(expected));
}

// Each tap step's hand presses its target once its delay has passed, and goes
// when the target is tapped; the joined bone's hand waits for the bone swap.
// (The playthrough taps the toe on the very frame its hand was due: never shown.)
TEST_F(Review, TheHandPressesEachTapTargetAfterItsDelay) {
    const Timeline t = playFrameByFrame();
    const Vec2 parked = Hint::kParkingPoint;
    const std::vector<std::pair<long, Vec2>> expected = {
        {0, parked},
        {t.start.at(3) + 1 + 60, {475, 504}},   // the wound, 1.0 s after its start a frame late
        {t.start.at(4), parked},
        {t.start.at(13) + 30, {436, 406}},      // the lower bone, after 0.5 s
        {t.start.at(14), parked},
        {t.start.at(14) + 60 + 30, {451, 416}}, // 0.5 s after the swap, itself 1.0 s in
        {t.start.at(15), parked},
    };
    EXPECT_THAT(t.hand, ::testing::ElementsAreArray(expected));

    // Left alone, the toe's hand comes 1.0 s after the build (frame 60 is the 61st).
    start();
    const Hint& hint = *level().hintOverlay;
    play("frames 60\n");
    EXPECT_EQ(hint.getHandPicture()->getPosition(), parked);
    play("frames 1\n");
    EXPECT_EQ(hint.getHandPicture()->getPosition(), Vec2(283, 274));
}

// A tool slides in after 1.5 s with an overshoot past its rest (back-out), and
// slides out after 0.5 s in a straight line at an even pace.
TEST_F(Review, ToolsSlideInPastTheirRestAndOutInAStraightLine) {
    HammerToeFootSurgery& l = level();
    play("wait 1\ntap 257 269\n");  // step 2 starts on the tap's first frame
    ASSERT_EQ(l.stepNo, 2);
    float least = kParking.x;
    for (int frame = 2; frame <= 160; ++frame) {
        play("frames 1\n");
        const float x = l.scalpelTool->getPositionX();
        if (frame < 89) {
            EXPECT_EQ(x, kParking.x) << "frame " << frame << ": still waiting";
        }
        EXPECT_LE(x, kParking.x);
        least = std::min(least, x);
    }
    EXPECT_LT(least, kRest.x - 5) << "back-out goes past the rest before settling";
    EXPECT_EQ(l.scalpelTool->getPosition(), kRest);

    // Step 5 slides the saw out from where its cut ended.
    start();
    play(before(5));
    HammerToeFootSurgery& l5 = level();
    for (int n = 0; l5.stepNo != 5 && n < 600; ++n) play("frames 1\n");
    ASSERT_EQ(l5.stepNo, 5);
    const Vec2 from = l5.sawTool->getPosition();
    ASSERT_EQ(from, Vec2(559, 621));
    play("frames 29\n");
    EXPECT_EQ(l5.sawTool->getPosition(), from) << "the half-second wait";
    std::vector<Vec2> path;
    for (int frame = 0; frame < 62; ++frame) {
        play("frames 1\n");
        path.push_back(l5.sawTool->getPosition());
    }
    EXPECT_EQ(path.back(), kParking);
    const Vec2 way = kParking - from;
    for (std::size_t i = 3; i + 3 < path.size(); ++i) {
        const Vec2 d = path[i] - from;
        EXPECT_NEAR(d.x * way.y - d.y * way.x, 0, 0.5 * std::hypot(way.x, way.y)) << "off the line at " << i;
        const Vec2 step = path[i + 1] - path[i];
        EXPECT_NEAR(step.x, way.x / 60, 0.01) << "uneven pace at " << i;
    }
}

// The banner is asked for at the build and again every 10 s.
TEST_F(Review, TheBannerIsRefreshedEveryTenSeconds) {
    play("wait 35\n");
    std::vector<long> asked;
    for (const std::string& line : since(0, "log"))
        if (line.find("\"Name -> ") != std::string::npos) asked.push_back(frameOf(line));
    EXPECT_THAT(asked, ::testing::ElementsAre(0, 600, 1200, 1800));
}

// The level rebuilt on a 2048 x 1536 window: POSX = POSY = POSAVG = 2.
class DoubleWindow : public Level4Test {
protected:
    void SetUp() override {
        Level4Test::SetUp();
        engine::Director::get().setDesignResolutionSize(2048, 1536);
        engine::Scene* scene = HammerToeFootSurgery::createScene();
        built_ = dynamic_cast<HammerToeFootSurgery*>(scene->getChildren().front());
        // As built, before any frame has run.
        hintScaleAtBuild_ = built_->hintPicture->getScale();
        engine::Director::get().replaceScene(scene);
        play("frames 1\n");
    }
    void TearDown() override { engine::Director::get().setDesignResolutionSize(1024, 768); }

    HammerToeFootSurgery* built_ = nullptr;
    float hintScaleAtBuild_ = -1;
};

TEST_F(DoubleWindow, TheParkingShiftTheToesSizeAndTheTipOffsetStayUnscaled) {
    HammerToeFootSurgery& l = level();
    ASSERT_EQ(&l, built_);
    ASSERT_FLOAT_EQ(l.POSAVG, 2.0f);
    for (int step = 1; step <= HammerToeFootSurgery::kLastStep; ++step)
        if (const Node* tool = l.toolOf(step)) {
            EXPECT_EQ(tool->getPosition(), Vec2(755 * 2 + 700, 295 * 2)) << "tool of step " << step;
            EXPECT_EQ(tool->getScaleX(), 2.0f);
        }
    EXPECT_EQ(l.upperBone->getPosition(), Vec2(653 * 2, 620 * 2));
    EXPECT_EQ(l.bgPicture->getScaleY(), 2.0f);
    EXPECT_EQ(l.hintPicture->getPosition(), Vec2(200, 460));
    EXPECT_EQ(hintScaleAtBuild_, 1.0f) << "the build leaves the hint picture's scale alone";
    play("frames 1\n");
    EXPECT_EQ(l.hintPicture->getScale(), 0.0f) << "and shrinks it away once the level runs";

    // The toe: origin (364, 376), size 150 x 162 as written.
    play("wait 1\ntap 515 400\ntap 600 500\ntap 400 539\n");
    EXPECT_EQ(l.stepNo, 1);
    EXPECT_EQ(l.hintOverlay->getHandPicture()->getPosition(), Vec2(566, 548));
    play("tap 514 538\n");
    ASSERT_EQ(l.stepNo, 2);
    play("wait 2.6\n");
    EXPECT_EQ(l.zoomLayer->getScale(), 2.0f);
    EXPECT_EQ(l.hintPicture->getScale(), 2.0f) << "the hint picture grows to POSAVG";
    EXPECT_EQ(l.scalpelTool->getPosition(), Vec2(1510, 590));

    // Picked at its rest and dragged: the tip stays 246 right of and 25 above the
    // finger in the close-up's own points, though the close-up is at scale 2.
    const Vec2 rest = l.zoomLayer->convertToWorldSpace(l.scalpelTool->getPosition());
    play("down " + at(rest) + "\nmove 1000 1000\n");
    ASSERT_TRUE(l.isToolHeld);
    const Vec2 finger = l.zoomLayer->convertToNodeSpace({1000, 1000});
    EXPECT_EQ(l.scalpelTool->getPosition(), finger);
    EXPECT_EQ(l.tipMarker->getPosition() - finger, Vec2(246, 25));
}
