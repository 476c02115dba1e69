// Level 1 on a window that is not the design size, where the layout factors are
// not 1 and a point written unscaled parts from one scaled by them.
#include <gmock/gmock.h>

#include "level1_support.h"

using namespace level1test;

namespace {

// A touch that puts the held tool's probe, placed at (dx, dy) from its box's
// upper-left corner, on `target`.
std::string probeOn(const engine::Node* tool, engine::Vec2 offset, engine::Vec2 target) {
    const engine::Rect box = tool->getBoundingBox();
    const engine::Vec2 pos = tool->getPosition();
    const engine::Vec2 tipFromTool{box.getMinX() + offset.x - pos.x, box.getMaxY() - offset.y - pos.y};
    return at({target.x - tipFromTool.x, target.y - tipFromTool.y});
}

}  // namespace

// The level rebuilt on a 2048 x 1536 window: POSX = POSY = POSAVG = 2.
class DoubleWindow : public Level1Test {
protected:
    void SetUp() override {
        Level1Test::SetUp();
        engine::Director::get().setDesignResolutionSize(2048, 1536);
        engine::Director::get().replaceScene(NailFungalInfection::createScene());
        play("wait 0.017\n");
    }
    void TearDown() override { engine::Director::get().setDesignResolutionSize(1024, 768); }
};

TEST_F(DoubleWindow, TheJugAndTheGreenTubeAloneParkAtTheUnscaledX) {
    NailFungalInfection& l = level();
    ASSERT_FLOAT_EQ(l.POSX, 2.0f);
    EXPECT_EQ(l.mainTool[1]->getPosition(), engine::Vec2(1500, 642));
    EXPECT_EQ(l.mainTool[3]->getPosition(), engine::Vec2(1500, 538));
    for (int n : {2, 4, 5, 6}) EXPECT_FLOAT_EQ(l.mainTool[n]->getPositionX(), 3000.0f) << "main tool " << n;
    for (int n = 1; n <= NailFungalInfection::kZoomTools; ++n)
        EXPECT_FLOAT_EQ(l.zoomTool[n]->getPositionX(), 3000.0f) << "zoom tool " << n;
    EXPECT_FLOAT_EQ(l.redNail->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(l.nailCream->getScale(), 2.0f);
}

// Washed, the jug leaves to 1500 x POSX like the towel after it, at the height it
// was last dragged to.
TEST_F(DoubleWindow, TheWashedJugLeavesToTheScaledX) {
    NailFungalInfection& l = level();
    play("wait 1\ndown 1858 642\n");
    ASSERT_TRUE(l.isToolHeld);
    std::string over;
    for (int i = 1; i <= 10; ++i)
        over += "move " + probeOn(l.mainTool[1], {7, 23}, l.waterDrop[i]->getPosition()) + "\n";
    play(over + "wait 1\nmove " + probeOn(l.mainTool[1], {7, 23}, l.waterDrop[10]->getPosition()) + "\n");
    ASSERT_EQ(countOf(0, "log \"WaterDrop Done\""), 1u);
    const float y = l.mainTool[1]->getPositionY();
    play("wait 0.8\n");
    EXPECT_EQ(l.mainTool[1]->getPosition(), engine::Vec2(3000, y));
}
