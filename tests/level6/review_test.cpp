// Level 6 through the host: the first step's taps beside the leg, the
// pictures every build lays out, and the layout on a window twice the design size.
#include <gmock/gmock.h>

#include "level6_support.h"
#include "overlays/Hint.h"
#include "overlays/Particle.h"
#include "overlays/setting_penal.h"

using namespace level6test;

class Review : public Level6Test {};

// A tap beside the leg does not open the close-up, but it brings the pen's hint
// picture and the pick-up sound all the same; the tap on the leg then moves on.
TEST_F(Review, ATapBesideTheLegShowsTheFirstHintAndStaysInStepOne) {
    const std::size_t m = mark();
    play("wait 1.5\ntap 400 340\nwait 0.8\n");
    FootTendonRepair& l = level();
    EXPECT_EQ(l.stepNo, 1);
    EXPECT_EQ(l.zoomLayerA->getScale(), 0.0f);
    EXPECT_EQ(l.hintPicture->getFile(), "FTR_Hint_1.png");
    EXPECT_EQ(l.hintPicture->getScale(), l.POSAVG);
    EXPECT_EQ(sounds(m, "tool_pick_up.mp3"), 1u);
    EXPECT_THAT(spoken(m), ::testing::ElementsAre("Tap on the right leg")) << "the tap speaks nothing";

    play("tap 620 340\nwait 0.5\n");
    EXPECT_EQ(l.stepNo, 2);
    EXPECT_EQ(l.zoomLayerA->getScale(), l.POSAVG);
    EXPECT_EQ(l.hintNo, 1);
    EXPECT_EQ(sounds(m, "tool_pick_up.mp3"), 2u);
}

namespace {

// What a child of a view shows: a picture's file, a bar's picture's file.
std::string shown(const engine::Node* n) {
    if (const auto* p = dynamic_cast<const engine::Picture*>(n)) return p->getFile();
    if (const auto* b = dynamic_cast<const engine::ProgressBar*>(n)) return "bar " + b->getPicture()->getFile();
    return "other";
}

// The children of a view as they are drawn, back to front, each with its z-order.
std::vector<std::string> drawOrder(const engine::Node* view) {
    std::vector<std::string> out;
    for (const engine::Node* n : view->getChildren())
        out.push_back(shown(n) + (n->getLocalZOrder() ? " z" + std::to_string(n->getLocalZOrder()) : ""));
    return out;
}

std::vector<std::string> repeated(const std::string& s, int n) { return std::vector<std::string>(n, s); }

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace

// A later picture of a view draws over an earlier one, so the order of the
// build is what the player sees: the tip marker of the leg lies under its
// backdrop, the foot's over everything, the hint picture over both close-ups
// and the overlays over all.
TEST_F(Review, EachViewDrawsItsPicturesInTheOrderOfTheBuild) {
    play("frames 1\n");
    const FootTendonRepair& l = level();
    const std::vector<const engine::Node*> top(l.getChildren().begin(), l.getChildren().end());
    EXPECT_THAT(top, ::testing::ElementsAre(l.baseBgPicture, l.bgPicture, l.hintArrow, l.zoomLayerA, l.zoomLayerB,
                                            l.hintPicture, l.settingPanel, l.particleLayer, l.hintOverlay));
    EXPECT_EQ(l.hintPicture->getLocalZOrder(), 10);
    for (const engine::Node* overlay : {top[6], top[7], top[8]}) EXPECT_EQ(overlay->getLocalZOrder(), 100);

    const std::string dot = "HTFS_BotboneHole.png";
    EXPECT_EQ(drawOrder(l.zoomLayerA),
              joined({{dot, "FootTendonRepair_Bg_Zoom.png", "Transp_BG.png", "FTR_RightLeg_Skin.png", "FTR_RightLeg.png"},
                      repeated(dot, 10),
                      {"FTR_RightLeg_Cut.png", "FTR_CutMarkLine.png", "bar FTR_CutMarkLinePen.png",
                       "bar FTR_WoundClose.png"},
                      repeated("FTR_Stitch.png", 20),
                      {"FTR_LiquidApply.png", "FTR_Cotton.png", "FTR_CottonLiquidTool.png", "FTR_CottonLiquid.png",
                       "FTR_PenTool.png", "FTR_CutTool.png", "FTR_LeftHolder.png", "FTR_RightHolder.png",
                       "bar FTR_CreamFull.png", "FTR_StitchTool.png", "FTR_CreamTool.png", "FTR_BandAid.png"}}));
    EXPECT_EQ(drawOrder(l.zoomLayerB),
              joined({{"FootTendonRepair_Bg_Zoom.png", "Transp_BG.png", "FTR_Lyr2_FootSkinRedBone.png",
                       "FTR_Lyr2_FootBone.png", "FTR_BoneHole.png", "FTR_BoneHole.png", "FTR_1Left.png",
                       "FTR_1LeftBent.png", "FTR_2Left.png", "FTR_2LeftBent.png", "FTR_3Left.png", "FTR_3LeftBent.png",
                       "FTR_1Right.png", "FTR_1RightBent.png", "FTR_2Right.png", "FTR_2RightBent.png",
                       "FTR_3Right.png", "FTR_3RightBent.png", "FTR_DrillScrew.png", "FTR_DrillScrew.png"},
                      repeated(dot, 6),
                      {"FTR_SewingNeedle.png", "FTR_CutBone_1.png", "FTR_Lyr2_FootSkin.png",
                       "FTR_Lyr2_FootSkinCut.png", "FTR_SkinTool_2.png", "FTR_DrillTool_1.png", "FTR_SewingTool.png",
                       "FTR_ScrewDriver_1.png", dot + " z10"}}));
    // The wires the needle carries hang from it, in its own space.
    EXPECT_EQ(drawOrder(l.sewingNeedle),
              (std::vector<std::string>{"FTR_1Right.png", "FTR_2Right.png", "FTR_3Right.png"}));
}

// The level rebuilt on a 2048 x 1536 window: POSX = POSY = POSAVG = 2. Points
// shifted after scaling, heights taken against the unscaled canvas top and
// sizes written unscaled part from the scaled design points there.
class DoubleWindow : public Level6Test {
protected:
    void SetUp() override {
        Level6Test::SetUp();
        engine::Director::get().setDesignResolutionSize(2048, 1536);
        engine::Director::get().replaceScene(FootTendonRepair::createScene());
        play("wait 0.017\n");
    }
    void TearDown() override { engine::Director::get().setDesignResolutionSize(1024, 768); }
};

TEST_F(DoubleWindow, ParkingShiftsAndTopEdgesAreNotScaled) {
    const FootTendonRepair& l = level();
    ASSERT_FLOAT_EQ(l.POSAVG, 2.0f);
    using engine::Vec2;
    const struct {
        const char* name;
        const engine::Node* node;
        Vec2 at;
    } kPlaces[] = {
        {"cotton, parked left", l.cottonPad, {308 * 2 - 1000, 810}},
        {"bottle, parked right", l.liquidBottle, {849 * 2 + 1000, 866}},
        {"pen, parked left", l.penTool, {247 * 2 - 1000, 1014}},
        {"needle, parked right", l.sewingNeedle, {821 * 2 + 1000, 1050}},
        {"drill, parked right", l.drillTool, {828 * 2 + 1000, 762}},
        {"right end of wire 1", l.wireRight1, {569 * 2 + 20, 724}},
        {"right end of wire 3", l.wireRight3, {629 * 2 + 20, 818}},
        // 768 less half the height times POSY: the skin is 768 high, the muscle 400.
        {"leg skin", l.legSkin, {1224, 0}},
        {"leg", l.legPicture, {1224, 0}},
        {"opened leg, by the skin's height", l.legCut, {1224, 0}},
        {"torn muscle, by its own height", l.cutBone, {1128, 368}},
        {"wire target 1", l.wireProbe[1], {714, 306}},
        {"hint picture", l.hintPicture, {200, 460}},
    };
    for (const auto& c : kPlaces) EXPECT_EQ(c.node->getPosition(), c.at) << c.name;
    EXPECT_EQ(l.wirePoint[6], (Vec2{1474, 376}));
    EXPECT_EQ(l.tipMarkerA->getScaleX(), 4.0f);
    EXPECT_EQ(l.stitchTool->getScaleY(), 4.0f);
    EXPECT_EQ(l.wireProbe[3]->getScaleX(), 3.0f);
    EXPECT_EQ(l.wireProbe[3]->getScaleY(), 4.0f);
    EXPECT_EQ(l.footSkin->getScaleX(), 0.0f);
}

// The leg's tap rectangle starts at a scaled point but keeps its 200 x 500 size.
TEST_F(DoubleWindow, TheLegIsTappedInAnUnscaledRectangle) {
    play("wait 1.5\ntap 1300 400\n");  // inside the rectangle only if its size were scaled
    EXPECT_EQ(level().stepNo, 1);
    play("tap 1250 680\n");
    EXPECT_EQ(level().stepNo, 2);
}
