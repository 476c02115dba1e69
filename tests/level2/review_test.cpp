// Timings of every step end, the build's less visible state, and the bottle a
// lifted cotton pad leaves behind, played through the real level.
#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

#include "level2_support.h"
#include "overlays/Particle.h"
#include "overlays/setting_penal.h"

using namespace level2test;
using engine::Picture;
using engine::Vec2;

namespace {

// The section's gestures up to its last hit: everything after the section's
// first wait and before its closing lift.
std::string bodyOf(const std::string& rest) {
    std::string body = rest.substr(0, rest.find("\n# "));
    const std::size_t lift = body.rfind("\nup ");
    return body.substr(0, lift + 1);
}

std::string waitFor(double seconds) { return "wait " + std::to_string(seconds) + "\n"; }

}  // namespace

class Review : public Level2Test {};

// After the hit that ends a step: how long picking stays locked and when the
// next step starts, each seen from just before and just after its time.
TEST_F(Review, EveryStepEndLocksPickingAndStartsTheNextOnItsOwnTime) {
    struct Case {
        const char* section;
        bool zoom;    // which view's tool number the next step advances
        double lock;  // busy lock from the hit
        double next;  // the next step's start from the hit
    };
    const Case cases[] = {
        {"# Main step 1:", false, 3, 3},
        {"# Main step 2:", false, 4.3, 4.3},
        {"# Main step 3:", false, 3, 3},
        {"# Main step 4:", false, 1, 0.5},
        {"# Main step 6:", false, 1.6, 1.6},
        {"# Main step 7:", true, 0.5, 1.9},  // 1.6 s, then the zoom layer's 0.3 s opening
        {"# Zoom step 1:", true, 5, 5},
        {"# Zoom step 2:", true, 1, 0.5},
        {"# Zoom step 3:", true, 2, 2},
        {"# Zoom step 4:", true, 1, 0.5},
        {"# Zoom step 5:", true, 1.8, 1.8},
        {"# Zoom step 6:", true, 1.3, 1.3},
        {"# Zoom step 7:", true, 2, 2},
        {"# Zoom step 8:", true, 1, 0.5},
        {"# Zoom step 9:", true, 4, 2.5},
        {"# Zoom step 10:", true, 1, 0.5},
        {"# Zoom step 11:", true, 1, 0.5},
        {"# Zoom step 12:", true, 5, 5},
        {"# Zoom step 13:", true, 1, 0.5},
        {"# Zoom step 14:", true, 2, 2},
        {"# Zoom step 15:", true, 1, 0.5},
        {"# Zoom step 16:", true, 1.8, 1.8},
        {"# Zoom step 17:", true, 1.3, 1.3},
        {"# Zoom step 18:", true, 2, 2},
        {"# Zoom step 19:", true, 1, 0.5},
    };
    constexpr double kEarly = 0.05;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        start();
        std::string rest;
        play(reach(c.section, &rest));
        L2_Nail_Injury& l = level();
        play(bodyOf(rest));  // the hit was the last move, one frame ago
        ASSERT_FALSE(l.isToolHeld);
        const int before = c.zoom ? l.zoomToolNo : l.mainToolNo;
        const auto number = [&] { return c.zoom ? l.zoomToolNo : l.mainToolNo; };

        const double first = std::min(c.lock, c.next);
        const double second = std::max(c.lock, c.next);
        play(waitFor(first - kEarly));
        EXPECT_TRUE(l.isBusy());
        EXPECT_EQ(number(), before);
        play(waitFor(2 * kEarly));
        if (c.lock <= c.next) {
            EXPECT_FALSE(l.isBusy()) << "lock ended";
        }
        if (c.next <= c.lock) {
            EXPECT_EQ(number(), before + 1) << "next step started";
        }
        if (second > first) {
            play(waitFor(second - first - 2 * kEarly));
            if (c.lock > c.next) {
                EXPECT_TRUE(l.isBusy());
            }
            if (c.next > c.lock) {
                EXPECT_EQ(number(), before);
            }
            play(waitFor(2 * kEarly));
            EXPECT_FALSE(l.isBusy());
            EXPECT_EQ(number(), before + 1);
        }
    }
}

// Once its bottle has shrunk away, a pad lifted in the rub sends the bottle,
// unseen, to where the pad was picked up, and the pad back to its place.
TEST_F(Review, APadLiftedAfterItsBottleHasGoneTakesTheBottleAlong) {
    play(reach("# Zoom step 4:"));
    L2_Nail_Injury& l = level();
    Picture* bottle = l.zoomTool[4];
    play("down 913 335\nmove 520 251\nup 520 251\nwait 2\n");
    ASSERT_EQ(bottle->getScale(), 0.0f);
    ASSERT_EQ(bottle->getPositionX(), 1500.0f);
    play("down 520 241\nrub 391 500 10\nup 391 500\nwait 0.6\n");
    EXPECT_EQ(bottle->getPosition(), Vec2(520, 251));
    EXPECT_EQ(bottle->getScale(), 0.0f);
    EXPECT_EQ(l.cottonPad->getPosition(), Vec2(520, 251));
    play("down 520 241\nrub 391 500 10\n");
    EXPECT_EQ(l.thumbLiquid->getOpacity(), 235) << "the rub goes on";
}

// The one-shot sounds of the steps, each at its time after the step's hit.
TEST_F(Review, StepSoundsPlayOnTheirTimesAfterTheHit) {
    struct Case {
        const char* section;
        const char* file;
        std::vector<double> after;  // seconds from the hit
    };
    const Case cases[] = {
        {"# Main step 1:", "pluck (2).mp3", {0}},
        {"# Main step 2:", "2.Spray.mp3", {0.5, 1.0, 1.5}},
        {"# Main step 3:", "5.drop.mp3", {1.0, 1.2}},
        {"# Main step 5:", "5.band_aid_in.mp3", {0.5}},
        {"# Main step 6:", "4.cream put.mp3", {0}},
        {"# Main step 7:", "5.band_aid_in.mp3", {0.5}},
        {"# Zoom step 1:", "5.drop.mp3", {1.0, 1.2, 3.0, 3.2}},
        {"# Zoom step 3:", "pluck Nail (1).mp3", {0}},
        {"# Zoom step 5:", "4.cream put.mp3", {0}},
        {"# Zoom step 6:", "put new nail.mp3", {0}},
        {"# Zoom step 7:", "4.cream put.mp3", {0.2}},
        {"# Zoom step 9:", "5.band_aid_in.mp3", {0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        start();
        std::string rest;
        play(reach(c.section, &rest));
        const std::string body = bodyOf(rest);
        // The hit's own frame: sounds played in the handler carry its time.
        const std::size_t last = body.rfind('\n', body.size() - 2);
        play(body.substr(0, last + 1));
        const std::size_t m = mark();
        const double hit = static_cast<double>(host_->clockFrames()) / 60.0;
        play(body.substr(last + 1) + "wait 4\n");
        std::vector<double> times;
        for (const std::string& line : since(m, "sound"))
            if (line.find(std::string("play \"") + c.file + "\"") != std::string::npos)
                times.push_back(std::stod(line) - hit);
        ASSERT_EQ(times.size(), c.after.size());
        for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], c.after[i], 0.02) << i;
    }
}

// The green pad rides 30 above the finger's level point in the big toe's pad
// step, and above its zoom point (10 higher still) in the second toe's.
TEST_F(Review, TheGreenPadFollowsTheLevelPointOnTheBigToeAndTheZoomPointOnTheSecond) {
    for (const char* section : {"# Zoom step 4:", "# Zoom step 15:"}) {
        SCOPED_TRACE(section);
        start();
        play(reach(section));
        L2_Nail_Injury& l = level();
        const int bottle = l.zoomToolNo;
        play("down " + at(l.zoomRestPos[bottle] - Vec2{0, 10}) + "\nmove 520 251\nup 520 251\nwait 2\n");
        play("down 520 241\nmove 300 100\n");
        const float raised = bottle == 4 ? 130 : 140;
        EXPECT_EQ(l.cottonPad->getPosition(), Vec2(300, raised));
        EXPECT_EQ(l.tipMarker->getPosition(), Vec2(300, 100)) << "the tip stays on the level point";
    }
}

// What the build leaves unseen or layered: the overlays over everything, the
// clock and zoom layers shut, and the zoom pictures that wait at 0 or hidden.
TEST_F(Review, TheBuildLayersTheViewsAndHoldsBackWhatLaterStepsShow) {
    L2_Nail_Injury& l = level();
    EXPECT_EQ(l.settingPanel->getLocalZOrder(), 100);
    EXPECT_EQ(l.particleLayer->getLocalZOrder(), 100);
    EXPECT_EQ(l.hintPicture->getLocalZOrder(), 6);
    EXPECT_EQ(l.clockLayer->getLocalZOrder(), 6);
    EXPECT_EQ(l.clockLayer->getScale(), 0.0f);
    EXPECT_EQ(l.zoomLayer->getLocalZOrder(), 5);
    EXPECT_EQ(l.zoomLayer->getScale(), 0.0f);
    EXPECT_EQ(l.zoomLayer->getPosition(), Vec2(0, -10));
    EXPECT_EQ(l.platePicture->getPosition(), Vec2(1300, 248)) << "off-screen until the first step";
    EXPECT_EQ(l.tipMarker->getPosition(), Vec2(1477, 396));

    struct Case {
        const char* name;
        Picture* picture;
        int z;
        int opacity;
        bool visible;
        float scale;
    };
    const Case cases[] = {
        {"thumb liquid", l.thumbLiquid, 0, 0, true, 1},
        {"finger liquid", l.fingerLiquid, 0, 0, true, 1},
        {"thumb nail", l.thumbNail, 4, 255, true, 1},
        {"finger nail", l.fingerNail, 4, 255, true, 1},
        {"cream 2", l.zoomCream[2], 0, 0, true, 1},
        {"glue 1", l.gluePatch[1], 10, 0, true, 1},
        {"white bandage 2", l.whiteBandage[2], 5, 255, false, 1},
        {"rash arrow 3", l.rashArrow[3], 0, 255, false, 0.8f},
        {"thumb drop 4", l.thumbDrop[4], 0, 255, true, 0},
        {"cotton pad", l.cottonPad, 5, 250, true, 1},
        {"green drop", l.greenDrop, 5, 255, true, 0},
        {"plate", l.zoomPlate, 0, 255, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.picture->getParent(), l.zoomLayer);
        EXPECT_EQ(c.picture->getLocalZOrder(), c.z);
        EXPECT_EQ(c.picture->getOpacity(), c.opacity);
        EXPECT_EQ(c.picture->isVisible(), c.visible);
        EXPECT_EQ(c.picture->getScale(), c.scale);
    }
    EXPECT_EQ(l.rashArrow[2]->getRotation(), 90.0f);
}
