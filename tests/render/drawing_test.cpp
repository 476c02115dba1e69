// What the renderer puts on screen for pictures: placement under the full
// transform, drawing order, visibility and opacity.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <functional>
#include <vector>

#include "stage.h"

namespace {

using namespace rendertest;
using engine::Vec2;

// Compares raw pixels. The flushes make cairo finish pending drawing before its memory is read
// directly. The size comes from a's stride alone, so both frames must share one layout.
bool sameFrame(const render::Frame& a, const render::Frame& b) {
    cairo_surface_flush(a.surface());
    cairo_surface_flush(b.surface());
    const int bytes = cairo_image_surface_get_stride(a.surface()) * render::kFrameHeight;
    return std::memcmp(cairo_image_surface_get_data(a.surface()), cairo_image_surface_get_data(b.surface()),
                       bytes) == 0;
}

TEST(PlaceholderColour, IsStableAndTellsPicturesApart) {
    // Pinned so that snapshots do not change between builds or machines.
    EXPECT_EQ(render::placeholderColour(kTool), render::placeholderColour(std::string("FF_Tool_4_5.png")));
    EXPECT_NE(render::placeholderColour(kTool), render::placeholderColour(kOtherTool));
    const render::Rgb c = render::placeholderColour("");
    EXPECT_GE(brightness(c), 3 * 64);
}

// Points are in scene coordinates with y upwards. The untouched box covers x 150..450 and y
// 325..475, so (160, 330) lies just inside and (460, 400) just outside. Scaled by 2 and 0.5 it
// covers x 0..600 and y 362.5..437.5; turned a quarter, x 225..375 and y 250..550.
struct Placement {
    const char* what;
    std::function<void(engine::Picture&)> setUp;
    std::vector<Vec2> inside;
    std::vector<Vec2> outside;
};

// kTool is 300 x 150, placed at (300, 400).
const Placement kPlacements[] = {
    {"anchored at its centre", [](engine::Picture&) {}, {{300, 400}, {160, 330}, {440, 470}},
     {{460, 400}, {140, 400}, {300, 480}, {300, 320}}},
    {"anchored at its corner", [](engine::Picture& p) { p.setAnchorPoint({0, 0}); },
     {{310, 410}, {590, 540}}, {{290, 410}, {310, 390}, {610, 500}}},
    {"scaled per axis", [](engine::Picture& p) { p.setScale(2.0f, 0.5f); },
     {{590, 400}, {10, 400}, {300, 430}}, {{300, 445}, {300, 355}}},
    {"rotated a quarter turn", [](engine::Picture& p) { p.setRotation(90); },
     {{300, 540}, {300, 260}, {370, 300}}, {{400, 400}, {200, 400}}},
    {"flipped (the box stays)", [](engine::Picture& p) { p.setFlippedX(true); p.setFlippedY(true); },
     {{300, 400}, {160, 330}}, {{460, 400}}},
};

TEST(Drawing, APlaceholderShowsItsSeeThroughColourWhereThePictureLies) {
    for (const Placement& c : kPlacements) {
        SCOPED_TRACE(c.what);
        Stage stage;
        c.setUp(*stage.add(kTool, 300, 400));
        const render::Frame frame = stage.draw();
        // Inside points are compared with a tolerance because the colour is blended; outside
        // points must be exactly black, as nothing may be drawn there.
        for (Vec2 p : c.inside)
            EXPECT_TRUE(near(frame.at(int(p.x), int(p.y)), fillOver(kTool))) << p.x << "," << p.y;
        for (Vec2 p : c.outside) EXPECT_EQ(frame.at(int(p.x), int(p.y)), kBlack) << p.x << "," << p.y;
    }
}

// The darkest and the brightest pixel of a strip of the frame, in brightness.
std::pair<int, int> darkestAndBrightest(const render::Frame& frame, int x0, int x1, int y0, int y1) {
    // The range starts inverted, darkest at the maximum 765 and brightest at 0, so the first pixel
    // replaces both. The bounds are inclusive, and an empty strip would return the inverted range.
    std::pair<int, int> range{3 * 255, 0};
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const int b = brightness(frame.at(x, y));
            range = {std::min(range.first, b), std::max(range.second, b)};
        }
    return range;
}

TEST(Drawing, APlaceholderHidesNothingUnderItAndItsNameStaysReadable) {
    for (const bool covered : {false, true}) {
        SCOPED_TRACE(covered ? "under a full-screen placeholder" : "alone");
        Stage stage;
        stage.add(kTool, 300, 400);  // box x 150..450, y 325..475: its name along the top
        if (covered) stage.add(kBackground, 512, 384);
        const render::Frame frame = stage.draw();
        // The background is added last and so lies on top: its colour is blended over the tool's,
        // which must still show through.
        const render::Rgb under = covered ? fillOver(kBackground, fillOver(kTool)) : fillOver(kTool);
        EXPECT_TRUE(near(frame.at(300, 400), under)) << ::testing::PrintToString(frame.at(300, 400));
        // Dark letters ringed in the tool's colour: a strong contrast in the name's
        // strip, and none in a strip of the box without it.
        const auto [darkest, brightest] = darkestAndBrightest(frame, 153, 230, 463, 472);
        EXPECT_GT(brightest - darkest, 3 * 50) << darkest << " to " << brightest;
        // A strip of the same size, 78 x 10 pixels, in the middle of the box. Its darkest and
        // brightest pixels must be equal, which shows that the contrast above comes from the name.
        const auto plain = darkestAndBrightest(frame, 253, 330, 393, 402);
        EXPECT_EQ(plain.first, plain.second);
    }
}

TEST(Drawing, ChildrenLieInTheirParentsContentSpace) {
    Stage stage;
    engine::Picture* parent = stage.add(kTool, 300, 400);  // lower-left corner at (150, 325)
    parent->setScale(2.0f);                                 // ... now at (0, 250)
    // With its anchor at its own corner, the child starts at the parent's lower-left corner, not
    // at the parent's centre where its anchor is.
    stage.add(kOtherTool, 0, 0, parent)->setAnchorPoint({0, 0});
    const render::Frame frame = stage.draw();
    // The child's 240 x 150 box doubles with its parent's scale, from (0, 250).
    EXPECT_TRUE(near(frame.at(470, 540), fillOver(kOtherTool, fillOver(kTool))));
    // The child ends at x 480 and the parent at x 600, so x 470 shows both colours and x 500 the
    // parent's alone.
    EXPECT_TRUE(near(frame.at(500, 540), fillOver(kTool)));
}

TEST(Drawing, LaterAndHigherNodesDrawOnTop) {
    struct Order {
        const char* what;
        int firstZ, secondZ;
        const std::string& onTop;
        const std::string& below;
    };
    const Order cases[] = {
        {"equal z: the later one", 0, 0, kOtherTool, kTool},
        {"higher z first", 3, 0, kTool, kOtherTool},
        {"negative z behind", 0, -1, kTool, kOtherTool},
    };
    for (const Order& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage;
        // Both tools share one centre, so drawing order alone decides the blend there; fillOver's
        // arguments name the upper colour first, then what lies under it.
        stage.add(kTool, 500, 400)->setLocalZOrder(c.firstZ);
        stage.add(kOtherTool, 500, 400)->setLocalZOrder(c.secondZ);
        // The one under shows through the one on top.
        EXPECT_TRUE(near(stage.draw().at(500, 400), fillOver(c.onTop, fillOver(c.below))));
    }
}

// Setting a z order moves a node behind its equals in the drawing sequence even when the value
// puts it level with them, so the call is not without effect for a node added earlier.
TEST(Drawing, ARaisedNodeComesToTheTop) {
    Stage stage;
    engine::Picture* below = stage.add(kTool, 500, 400);
    stage.add(kOtherTool, 500, 400);
    below->setLocalZOrder(0);  // a tie goes on top
    EXPECT_TRUE(near(stage.draw().at(500, 400), fillOver(kTool, fillOver(kOtherTool))));
}

// Each of these must leave the frame exactly as if the tool were not there.
TEST(Drawing, AHiddenOrParkedPictureLeavesItsPlaceUntouched) {
    // The change gets both the tool and its holder, because some cases act on the picture itself
    // and others only on its parent.
    struct Gone {
        const char* what;
        std::function<void(engine::Picture& tool, engine::Node& holder)> apply;
    };
    const Gone cases[] = {
        {"hidden", [](engine::Picture& t, engine::Node&) { t.setVisible(false); }},
        {"parent hidden", [](engine::Picture&, engine::Node& h) { h.setVisible(false); }},
        {"parked far away", [](engine::Picture& t, engine::Node&) { t.setPosition(100000, 100000); }},
        {"at the far point", [](engine::Picture& t, engine::Node&) { t.setPosition(12345678848.f, 12345678848.f); }},
        {"parked at a negative x", [](engine::Picture& t, engine::Node&) { t.setPositionX(-1500); }},
        {"scale 0", [](engine::Picture& t, engine::Node&) { t.setScale(0); }},
        {"vertical scale 0", [](engine::Picture& t, engine::Node&) { t.setScaleY(0); }},
        {"holder at scale 0", [](engine::Picture&, engine::Node& h) { h.setScale(0); }},
        {"opacity 0", [](engine::Picture& t, engine::Node&) { t.setOpacity(0); }},
    };
    for (const Gone& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage;
        stage.add(kBackground, 512, 384);
        engine::Node* holder = engine::Node::create();
        stage.layer->addChild(holder);
        engine::Picture* tool = stage.add(kTool, 500, 400, holder);
        c.apply(*tool, *holder);
        const render::Frame with = stage.draw();
        EXPECT_TRUE(near(with.at(500, 400), fillOver(kBackground)));
        // Removing the holder takes the tool with it. The second drawing is then the reference,
        // and comparing whole frames finds a stray mark anywhere, not just at the sampled point.
        holder->removeFromParent();
        EXPECT_TRUE(sameFrame(with, stage.draw()));
    }
}

// A parent at opacity 0 vanishes while its child keeps full colour, so opacity is not passed down.
// The child's box starts at x 430, clear of the parent's sampled centre at x 300.
TEST(Drawing, OpacityIsTheNodesOwn) {
    Stage stage;
    engine::Picture* parent = stage.add(kTool, 300, 400);
    parent->setOpacity(0);
    stage.add(kOtherTool, 400, 75, parent);  // lies at (550, 400)
    engine::Picture* half = stage.add(kOtherTool, 800, 200);
    half->setOpacity(128);
    const render::Frame frame = stage.draw();
    EXPECT_EQ(frame.at(300, 400), kBlack);
    EXPECT_TRUE(near(frame.at(550, 400), fillOver(kOtherTool)));
    const render::Rgb full = fillOver(kOtherTool);
    // Over black, opacity 128 leaves 128/255 of each channel: 200 would become 100. The division
    // cuts off fractions, so the check allows a small difference.
    const render::Rgb blended{std::uint8_t(full.r * 128 / 255), std::uint8_t(full.g * 128 / 255),
                              std::uint8_t(full.b * 128 / 255)};
    EXPECT_TRUE(near(frame.at(800, 200), blended)) << ::testing::PrintToString(frame.at(800, 200));
}

// The tint multiplies channel by channel: black clears all three, while (255, 0, 255) keeps red
// and blue and clears green. The two boxes lie apart, so neither affects the other's sample.
TEST(Drawing, ATintedPictureIsDarkened) {
    Stage stage;
    stage.add(kTool, 300, 400)->setColor(engine::Color3B::black());
    stage.add(kOtherTool, 700, 400)->setColor({255, 0, 255});
    const render::Frame frame = stage.draw();
    EXPECT_EQ(frame.at(300, 400), kBlack);
    const render::Rgb c = fillOver(kOtherTool);
    EXPECT_TRUE(near(frame.at(700, 400), {c.r, 0, c.b}));
}

TEST(Drawing, AParticleSystemShowsAMarkerOnlyWhileItEmits) {
    Stage stage;
    engine::ParticleSystem* system = engine::ParticleSystem::create("fruit.plist");
    system->setPosition(200, 600);
    stage.layer->addChild(system);
    // Runs a frame before asking whether the system is active. No frame runs after stopSystem
    // below, so the marker must go with the very next drawing.
    engine::Director::get().runFrame();
    ASSERT_TRUE(system->isActive());
    const render::Rgb marker = stage.draw().at(200, 600);
    EXPECT_GT(brightness(marker), 200);
    system->stopSystem();
    EXPECT_EQ(stage.draw().at(200, 600), kBlack);
}

// Draws straight after the director's reset, without a Stage. The last check reads a point outside
// the frame, which must give black instead of reaching beyond the pixel data.
TEST(Drawing, NoSceneGivesABlackFrame) {
    engine::Director::get().reset();
    const render::Frame frame = render::drawCurrentFrame();
    EXPECT_EQ(frame.at(512, 384), kBlack);
    EXPECT_EQ(frame.at(-1, 5000), kBlack);
}

}  // namespace
