// The banner layout squeezes the screen's layer vertically toward one edge; the
// strip it frees must stay black (the activity's banner shows there).
#include <gtest/gtest.h>

#include "stage.h"

namespace {

using namespace rendertest;

int countRows(const render::Frame& frame, int fromY, int toY, render::Rgb colour) {
    int rows = 0;
    for (int y = fromY; y <= toY; ++y) {
        bool all = true;
        for (int x = 300; x < render::kFrameWidth - 10; x += 31) all = all && near(frame.at(x, y), colour);
        rows += all;
    }
    return rows;
}

TEST(Squeeze, TheFreedStripStaysBlack) {
    struct Case {
        const char* what;
        bool bannerTop;
        int blackFrom, blackTo;  // rows of the freed strip
        int shownFrom, shownTo;  // rows the squeezed layer covers
    };
    // 0.9 of 768 is 691.2: the layer covers 0..691.2 or 76.8..768.
    const Case cases[] = {
        {"banner at the top", true, 692, 767, 0, 690},
        {"banner at the bottom", false, 0, 75, 77, 767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage;
        stage.add(kBackground, 512, 384);
        stage.layer->setAnchorPoint({0.5f, c.bannerTop ? 0.0f : 1.0f});
        stage.layer->setScaleY(0.9f);
        const render::Frame frame = stage.draw();
        const render::Rgb shown = fillOver(kBackground);
        // The background's outline runs round its edges and its name sits top
        // left: those pixels are left out.
        EXPECT_EQ(countRows(frame, c.blackFrom, c.blackTo, kBlack), c.blackTo - c.blackFrom + 1);
        EXPECT_EQ(countRows(frame, c.shownFrom + 1, c.shownTo - 1, shown), c.shownTo - c.shownFrom - 1);
    }
}

TEST(Squeeze, ScaleRateZeroShowsNothing) {
    Stage stage;
    stage.add(kBackground, 512, 384);
    stage.add(kTool, 500, 700);
    stage.layer->setAnchorPoint({0.5f, 1.0f});
    stage.layer->setScaleY(0.0f);
    const render::Frame frame = stage.draw();
    EXPECT_EQ(countRows(frame, 0, 767, kBlack), 768);
}

}  // namespace
