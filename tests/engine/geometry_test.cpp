// Transforms, bounding boxes, conversions, singular and far-away cases.
#include <cmath>
#include <limits>

#include "fixture.h"

namespace enginetest {
namespace {

using namespace engine;

TEST_F(EngineTest, PictureBoxFollowsAnchorScaleAndClockwiseRotation) {
    Picture* p = Picture::create("a.png");  // 100 x 50
    p->setPosition(200, 100);
    p->setScale(2);
    // The anchor is the centre, so the doubled 200 x 100 box starts at 200 - 100 = 100 and 100 -
    // 50 = 50.
    EXPECT_EQ(p->getBoundingBox(), Rect(100, 50, 200, 100));
    p->setScale(1);
    p->setPosition(0, 0);
    p->setRotation(90);
    const Rect r = p->getBoundingBox();
    // A quarter turn about the centre swaps the sides: x now spans -25 to 25 and y spans -50 to
    // 50. The tolerance absorbs the rounding of sine and cosine.
    EXPECT_NEAR(r.getMinX(), -25, 1e-4);
    EXPECT_NEAR(r.getMaxY(), 50, 1e-4);
    EXPECT_NEAR(r.size.width, 50, 1e-4);
    // Clockwise: the picture's right end points down.
    const Vec2 right = p->convertToWorldSpace({100, 25});
    // The local point (100, 25) lies 50 to the right of the centre (50, 25), and turning that
    // offset clockwise gives (0, -50).
    EXPECT_NEAR(right.x, 0, 1e-4);
    EXPECT_NEAR(right.y, -50, 1e-4);
}

TEST_F(EngineTest, BoxIgnoresChildrenVisibilityOpacityFlipsAndPercentage) {
    Picture* p = Picture::create("a.png");
    p->setPosition(50, 25);
    const Rect box = p->getBoundingBox();
    p->addChild(Picture::create("b.png"));
    p->setVisible(false);
    p->setOpacity(0);
    p->setFlippedX(true);
    p->setFlippedY(true);
    EXPECT_EQ(p->getBoundingBox(), box);
    auto* bar = ProgressBar::create(Picture::create("a.png"));
    bar->setAnchorPoint({1, 0});
    bar->setPosition(50, 0);
    // With the anchor at the bottom right corner, a width of 100 reaches from 50 back to -50.
    EXPECT_EQ(bar->getBoundingBox(), Rect(-50, 0, 100, 50));
    bar->setPercentage(100);
    EXPECT_EQ(bar->getBoundingBox(), Rect(-50, 0, 100, 50));
}

TEST_F(EngineTest, LayerSqueezedAboutItsAnchorKeepsItsBottomEdgeAndConvertsTouches) {
    Layer* layer = startScene();
    layer->setAnchorPoint({0.5f, 0});
    layer->setScaleY(0.9f);
    EXPECT_NEAR(layer->convertToWorldSpace({0, 0}).y, 0, 1e-4);
    // The anchor's height is 0, so heights scale from the bottom edge: 768 * 0.9 = 691.2.
    EXPECT_NEAR(layer->convertToWorldSpace({0, 768}).y, 691.2, 1e-3);
    // The way back divides by the scale: 691 / 0.9 is about 767.78.
    EXPECT_NEAR(layer->convertToNodeSpace({512, 691}).y, 767.78, 1e-2);
    // A zoom layer at (0, -10) inside it: its points are the level's plus (0, 10).
    Layer* zoom = Layer::create();
    zoom->setPosition(0, -10);
    layer->addChild(zoom);
    const Vec2 inLevel = layer->convertToNodeSpace({300, 400});
    const Vec2 inZoom = zoom->convertToNodeSpace({300, 400});
    EXPECT_NEAR(inZoom.x, inLevel.x, 1e-3);
    EXPECT_NEAR(inZoom.y, inLevel.y + 10, 1e-3);
    // Scaling changes the transform and leaves the content size as it was.
    EXPECT_EQ(layer->getContentSize(), Size(1024, 768));
}

TEST_F(EngineTest, AScaleOfZeroAnywhereUpTheTreeGivesAPointThatHitsNothing) {
    Layer* layer = startScene();
    Picture* child = Picture::create("a.png");
    child->setPosition(300, 300);
    layer->addChild(child);
    layer->setScaleY(0);  // "scaleRate" absent
    // The child's own transform can be inverted, but its layer's flattened one cannot, so the
    // conversion through both yields NaN. NaN fails ordered comparisons, which is why even the
    // huge rectangle below rejects the point.
    const Vec2 p = child->convertToNodeSpace({300, 300});
    EXPECT_TRUE(p.isNaN());
    EXPECT_FALSE(Rect(0, 0, 1e9f, 1e9f).containsPoint(p));
    EXPECT_TRUE(layer->convertToNodeSpace({1, 1}).isNaN());
    // A scale-0 node's own box is a valid empty rectangle at its position.
    child->setScale(0);
    // The box is given in the parent's space, so the layer's zero scale plays no part in it.
    EXPECT_EQ(child->getBoundingBox(), Rect(300, 300, 0, 0));
}

TEST_F(EngineTest, FarCoordinatesStayInFloatingPoint) {
    Layer* layer = startScene();
    Picture* p = Picture::create("a.png");
    layer->addChild(p);
    // Floats of this size are 1024 apart, so the picture's half width of 50 is lost in rounding.
    // The value is also far beyond a 32-bit integer, so a detour through int could not hold it.
    p->setPosition(12345678848.0f, 12345678848.0f);
    const Rect box = p->getBoundingBox();
    EXPECT_TRUE(std::isfinite(box.getMinX()));
    EXPECT_FALSE(box.containsPoint({500, 500}));
    EXPECT_FALSE(box.intersectsRect(Rect(0, 0, 1024, 768)));
    EXPECT_FALSE(p->convertToNodeSpace({500, 500}).isNaN());
    p->runAction(MoveTo::create(0.5, {100000, 100000}));
    // Half a second is 30 frames, and one more covers the frame in which the move starts. The end
    // position is compared exactly, with no rounding left over from the far start.
    frames(31);
    EXPECT_EQ(p->getPosition(), Vec2(100000, 100000));
}

TEST_F(EngineTest, RectanglesIncludeTheirEdges) {
    const Rect r(10, 10, 20, 20);
    // The rectangle spans 10 to 30 both ways, so this point is its top left corner.
    EXPECT_TRUE(r.containsPoint({10, 30}));
    EXPECT_FALSE(r.containsPoint({9.999f, 20}));
    // The two rectangles share the single point (30, 30), and that counts as a hit.
    EXPECT_TRUE(r.intersectsRect(Rect(30, 30, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(30.01f, 10, 5, 5)));
    // An empty rectangle lying inside another one still intersects it.
    EXPECT_TRUE(r.intersectsRect(Rect(15, 15, 0, 0)));
}

// A point converted through a layer squeezed to zero is NaN, and a node moved
// there has a NaN box: neither may hit anything, whichever side of the test it
// is on. Infinite coordinates hit nothing either.
TEST_F(EngineTest, ANonFiniteCoordinateHitsNothing) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    const Rect screen(0, 0, 1024, 768);
    // This does not cover the whole plane: its right edge is origin plus width, and -inf + inf is
    // NaN.
    const Rect all(-inf, -inf, inf, inf);
    struct Box {
        const char* name;
        Rect box;
    };
    for (const Box& c : {Box{"NaN origin", Rect(nan, nan, 100, 50)}, Box{"NaN x", Rect(nan, 10, 100, 50)},
                         Box{"NaN size", Rect(10, 10, nan, nan)}, Box{"NaN height", Rect(10, 10, 100, nan)},
                         Box{"infinite size", Rect(10, 10, inf, inf)}, Box{"infinite origin", Rect(-inf, 10, 100, 50)},
                         Box{"everything", all}}) {
        SCOPED_TRACE(c.name);
        // Both orders are checked because a comparison that rejects a bad argument may still
        // accept a bad receiver.
        EXPECT_FALSE(c.box.intersectsRect(screen));
        EXPECT_FALSE(screen.intersectsRect(c.box));
        EXPECT_FALSE(c.box.intersectsRect(c.box));
        EXPECT_FALSE(c.box.containsPoint({20, 20}));
    }
    for (const Vec2 p : {Vec2(nan, nan), Vec2(nan, 20), Vec2(20, nan), Vec2(inf, inf), Vec2(-inf, 20)}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        EXPECT_FALSE(screen.containsPoint(p));
        EXPECT_FALSE(Rect(-1e30f, -1e30f, 1e38f, 1e38f).containsPoint(p));
        EXPECT_FALSE(all.containsPoint(p));
        EXPECT_FALSE(Rect(0, 0, inf, inf).containsPoint(p));
        EXPECT_FALSE(p.isFinite());
    }
    // The far points the levels park things at are finite and still take part.
    const Rect far(12345678848.0f, 12345678848.0f, 20, 20);
    // Adding 20 in float arithmetic rounds back to the same value, so opposite edges coincide and
    // the inclusive comparison is what lets the rectangle meet itself.
    EXPECT_TRUE(far.intersectsRect(far));
    EXPECT_TRUE(far.containsPoint({12345678848.0f, 12345678848.0f}));
    EXPECT_TRUE(Vec2(12345678848.0f, -12345678848.0f).isFinite());
}

// The visible rectangle is in fractions of the picture, with (0, 0) at the bottom left and (1, 1)
// at the top right.
struct Bar {
    Vec2 midpoint, rate;
    float percentage;
    Rect visible;
};
class BarFraction : public EngineTest, public ::testing::WithParamInterface<Bar> {};

// An axis with rate 0 stays fully visible, and one with rate 1 shrinks to the percentage. The
// expected origin is the midpoint times the hidden share: midpoint 1 at 30 percent gives 1 * (1 -
// 0.3) = 0.7. Percentages outside 0 to 100 are clamped, so 150 shows everything and -5 leaves zero
// width at the midpoint.
TEST_P(BarFraction, VisiblePartStartsAtTheMidpoint) {
    const Bar b = GetParam();
    auto* bar = ProgressBar::create(Picture::create("a.png"));
    bar->setMidpoint(b.midpoint);
    bar->setBarChangeRate(b.rate);
    bar->setPercentage(b.percentage);
    const Rect v = bar->visibleFraction();
    EXPECT_NEAR(v.origin.x, b.visible.origin.x, 1e-6);
    EXPECT_NEAR(v.origin.y, b.visible.origin.y, 1e-6);
    EXPECT_NEAR(v.size.width, b.visible.size.width, 1e-6);
    EXPECT_NEAR(v.size.height, b.visible.size.height, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, BarFraction,
                         ::testing::Values(Bar{{0, 0}, {1, 0}, 30, {0, 0, 0.3f, 1}},         // from the left
                                           Bar{{1, 0}, {1, 0}, 30, {0.7f, 0, 0.3f, 1}},      // from the right
                                           Bar{{0, 1}, {0, 1}, 25, {0, 0.75f, 1, 0.25f}},    // top down
                                           Bar{{0.5f, 0.5f}, {1, 1}, 150, {0, 0, 1, 1}},     // clamped
                                           Bar{{0.5f, 0.5f}, {1, 0}, -5, {0.5f, 0, 0, 1}}));  // clamped

TEST_F(EngineTest, ChildrenLieInTheParentsContentSpaceAndDrawInZOrder) {
    Layer* layer = startScene();
    Picture* tool = Picture::create("a.png");  // 100 x 50, anchor centre
    tool->setPosition(500, 400);
    layer->addChild(tool);
    Picture* stream = Picture::create("b.png");
    stream->setPosition(-14, 448);
    tool->addChild(stream, 1);
    const Vec2 w = tool->convertToWorldSpace(stream->getPosition());
    // The tool's content space starts at its bottom left corner, (450, 375), so the stream lands
    // at (436, 823).
    EXPECT_EQ(w, Vec2(500 - 50 - 14, 400 - 25 + 448));
    Picture* low = Picture::create("b.png");
    tool->addChild(low, -1);
    Picture* tie = Picture::create("b.png");
    tool->addChild(tie, 1);
    // Order follows z first and then the order of adding, so low comes first though it was added
    // after stream, and tie follows stream.
    EXPECT_EQ(tool->getChildren(), (std::vector<Node*>{low, stream, tie}));
    tool->addChild(nullptr);  // a build that failed adds nothing
    EXPECT_EQ(tool->getChildren().size(), 3u);
}

}  // namespace
}  // namespace enginetest
