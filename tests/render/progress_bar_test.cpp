// A progress bar shows only its visible part, growing from its midpoint.
#include <gtest/gtest.h>

#include <vector>

#include "stage.h"

namespace {

using namespace rendertest;
using engine::Vec2;

TEST(ProgressBarDrawing, OnlyTheVisiblePartIsFilled) {
    struct Case {
        const char* what;
        // The midpoint is a fraction of the picture, with y up, and stays put as the bar grows. A
        // rate of 1 makes that axis follow the percentage, and 0 keeps it whole. From the middle
        // at 50, 150 of 300 columns show, x 437..587, so 445 and 580 are filled while 400 and 630
        // are empty.
        Vec2 midpoint, rate;
        float percentage;
        std::vector<Vec2> filled, empty;
    };
    // kTool's 300 x 150 at (512, 384): x 362..662, y 309..459.
    const Case cases[] = {
        {"from the left edge", {0, 0}, {1, 0}, 50, {{370, 384}, {505, 320}}, {{520, 384}, {650, 384}}},
        {"from the right edge", {1, 0}, {1, 0}, 50, {{520, 384}, {650, 384}}, {{370, 384}, {505, 384}}},
        {"from the top down", {0, 1}, {0, 1}, 50, {{512, 450}, {370, 390}}, {{512, 378}, {512, 320}}},
        {"from the middle outward", {0.5f, 0.5f}, {1, 0}, 50, {{445, 384}, {580, 384}}, {{400, 384}, {630, 384}}},
        {"empty", {0, 0}, {1, 0}, 0, {}, {{370, 384}, {512, 384}, {650, 384}}},
        {"full", {0, 0}, {1, 0}, 100, {{370, 384}, {650, 384}}, {}},
        {"no change rate: always full", {0, 0}, {0, 0}, 10, {{370, 384}, {650, 384}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new stage for each case, since its constructor resets the director and drops the
        // previous bar.
        Stage stage;
        engine::ProgressBar* bar = engine::ProgressBar::create(engine::Picture::create(kTool));
        bar->setPosition(512, 384);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        stage.layer->addChild(bar);
        const render::Frame frame = stage.draw();
        for (Vec2 p : c.filled)
            EXPECT_TRUE(near(frame.at(int(p.x), int(p.y)), fillOver(kTool))) << p.x << "," << p.y;
        // Filled points allow for rounding in the blend, but nothing is drawn at the empty ones,
        // so they must be exactly black.
        for (Vec2 p : c.empty) EXPECT_EQ(frame.at(int(p.x), int(p.y)), kBlack) << p.x << "," << p.y;
    }
}

TEST(ProgressBarDrawing, ABarUnderTheSplashLayoutGrowsFromItsAnchorCorner) {
    // The splash's bar: anchor (1, 0), inside its back picture's own space.
    Stage stage;
    engine::Picture* back = stage.add(kBackground, 512, 384);
    engine::ProgressBar* bar = engine::ProgressBar::create(engine::Picture::create(kTool));
    // Anchor (1, 0) pins the lower right corner to the position, so the 300 wide box reaches left
    // from 600 to 300.
    bar->setAnchorPoint({1, 0});
    bar->setPosition(600, 100);  // box x 300..600, y 100..250 of the back, which is the screen
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    back->addChild(bar);
    const render::Frame frame = stage.draw();
    // Half of x 300..600 from the left ends at 450: 440 is inside and 460 is not. The fill is
    // see-through, so the expected colour is the tool's over the background's.
    EXPECT_TRUE(near(frame.at(310, 175), fillOver(kTool, fillOver(kBackground))));
    EXPECT_TRUE(near(frame.at(440, 175), fillOver(kTool, fillOver(kBackground))));
    EXPECT_TRUE(near(frame.at(460, 175), fillOver(kBackground)));
}

}  // namespace
