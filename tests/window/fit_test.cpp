// The frame in a window of any size: scaled to fill it with its shape kept,
// centred between two bars, and the pointer mapped through the same transform.
#include <gtest/gtest.h>

#include <SDL.h>

#include "host/window/fit.h"
#include "host/window/input.h"

namespace {

using window::designPoint;
using window::fitFrame;
using window::FrameFit;

TEST(FrameFit, FillsTheWindowWithItsShapeKeptAndBarsOnTheFreeSides) {
    struct Case {
        int width, height;
        FrameFit fit;
    };
    const Case cases[] = {
        {1024, 768, {0, 0, 1024, 768}},      // the start: the frame as drawn
        {1920, 1080, {240, 0, 1440, 1080}},  // a maximised window: bars left and right
        {1280, 1024, {0, 32, 1280, 960}},    // taller than the frame: bars above and below
        {2048, 1536, {0, 0, 2048, 1536}},
        {1025, 768, {0, 0, 1024, 768}},      // an odd pixel to spare: the bar on the right
        {1000, 100, {433, 0, 133, 100}},     // 133.33 rounds to the nearest pixel
        {640, 480, {0, 0, 640, 480}},        // smaller than the frame: scaled down
        {0, 768, {0, 0, 0, 0}},              // nothing to show in
    };
    for (const Case& c : cases) EXPECT_EQ(fitFrame(c.width, c.height), c.fit) << c.width << " x " << c.height;
}

TEST(FrameFit, APixelMapsToTheDesignPointTheFrameDrawsThere) {
    struct Case {
        int width, height;
        int x, y;            // window pixel
        float designX, designY;
    };
    const Case cases[] = {
        {1024, 768, 0, 767, 0, 0},            // the lower-left pixel
        {1024, 768, 535, 593, 535, 174},      // the title's play button
        {1920, 1080, 240, 1079, 0, 0},        // the frame's lower-left corner, past the left bar
        {1920, 1080, 960, 540, 512, 383.2889f},
        {1920, 1080, 1679, 0, 1023.2889f, 767.2889f},
        {1920, 1080, 100, 540, -99.5556f, 383.2889f},  // on a bar: outside the design space
        {1280, 1024, 640, 32 + 959, 512, 0},
    };
    for (const Case& c : cases) {
        const engine::Vec2 p = designPoint(c.x, c.y, fitFrame(c.width, c.height));
        EXPECT_NEAR(p.x, c.designX, 1e-3) << c.width << " x " << c.height << " at " << c.x << "," << c.y;
        EXPECT_NEAR(p.y, c.designY, 1e-3) << c.width << " x " << c.height << " at " << c.x << "," << c.y;
    }
}

TEST(FrameFit, TheMapperFollowsTheWindowsSize) {
    window::InputMapper mapper({1024, 768});
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = 1920;
    resized.window.data2 = 1080;
    EXPECT_FALSE(mapper.map(resized)) << "nothing for the game";
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 240 + 535 * 1440 / 1024;
    press.button.y = 1080 - 1 - 174 * 1080 / 768;
    const auto in = mapper.map(press);
    ASSERT_TRUE(in);
    EXPECT_NEAR(in->at.x, 535, 1);
    EXPECT_NEAR(in->at.y, 174, 1);
}

}  // namespace
