// Level 6 through the host: the first step's taps beside the leg, and the
// pictures every build lays out.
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
