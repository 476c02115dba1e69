// Stage 1, the toe-injury operation in zoom layer 1: draw the line, cut, open
// the cut, cut again, open it further, pluck four pieces, raise and lower the
// shade, stitch and bandage. Four steps are auto strokes: reaching the bar is
// enough, then the tool runs its path by itself while the bar fills.
#include <vector>

#include "levels/common/Chains.h"
#include "levels/level3/Ostrevane.h"
#include "levels/level3/Places.h"

using namespace engine;
using namespace chains;
using namespace level3;

namespace {

constexpr int kStage = 1;

struct Stroke {
    ProgressBar* Ostrevane::Surgery1::*bar;
    const char* sound;
    double hold;
    double fill;
};
// By step; only 1, 2, 4 and 9 are strokes.
const Stroke kStrokes[] = {
    {},
    {&Ostrevane::Surgery1::lineBar, "penDraw.mp3", 2.7, 2.5},
    {&Ostrevane::Surgery1::cutBar, "cut.mp3", 2.3, 2},
    {},
    {&Ostrevane::Surgery1::smallCutBar, "cut.mp3", 2.3, 2},
    {}, {}, {}, {},
    {&Ostrevane::Surgery1::stitchBar, "pick-the-Taka.mp3", 2.3, 2},
};

}  // namespace

// ---- the auto strokes: steps 1, 2, 4 and 9 ---------------------------------------------

void Ostrevane::autoStroke(int step) {
    const Stroke& stroke = kStrokes[step];
    ProgressBar* bar = stage1.*stroke.bar;
    // The scalpel's first cut sounds while it is merely dragged.
    if (step == 2) throttledSound(stroke.sound, true, stroke.hold);
    if (!hit(bar) || bar->getOpacity() != kReady) return;
    if (step != 2) throttledSound(stroke.sound, true, stroke.hold);
    bar->setOpacity(kDone);

    Picture* tool = zoomTool[kStage][step];
    const Path& path = kStrokePath[step];
    std::vector<Action*> moves;
    for (int i = 0; i < path.count; ++i) moves.push_back(moveTo(i == 0 ? 0.3 : 0.5, design(path.points[i])));
    tool->runAction(Sequence::create(moves));

    std::vector<Action*> fill = {delay(0.3), ProgressTo::create(stroke.fill, 100)};
    if (step == 4) {
        fill.push_back(hide());
        fill.push_back(call([this] { stage1.openCut->setVisible(true); }));
    }
    bar->runAction(Sequence::create(fill));
    // In step 1 this starts while the last path move still runs; the slide wins.
    endStep(3.2, 2.7, 3.2);
    if (step == 1) {
        stageArrow->stopAllActions();
        stageArrow->setScale(0.0f);
    }
}

void Ostrevane::s1Line() { autoStroke(1); }
void Ostrevane::s1Cut() { autoStroke(2); }
void Ostrevane::s1CutAgain() { autoStroke(4); }
void Ostrevane::s1Stitches() { autoStroke(9); }

// ---- step 3: open the cut ------------------------------------------------------------------

void Ostrevane::s1Open() {
    Picture* redCut = stage1.redCut;
    // Closed while its vertical scale is 0: it cannot be opened twice.
    if (!hit(redCut) || redCut->getScaleY() != 0) return;
    Picture* tool = zoomTool[kStage][3];
    tool->runAction(chain({moveTo(0.3, design(604, 378)), moveTo(2, design(615, 448))}));
    redCut->runAction(chain({delay(0.3), ScaleTo::create(2, POSX, POSY), hide()}));
    stage1.pinkCut->runAction(chain({delay(2.3), show()}));
    endStep(3, 2.5, 3);
}

// ---- step 5: open it further ------------------------------------------------------------------

void Ostrevane::s1OpenMore() {
    // The small cut's bar is hidden by now: its box is the place of the second cut.
    if (!hit(stage1.smallCutBar)) return;
    zoomTool[kStage][5]->runAction(chain({moveTo(0.3, design(609, 405)), moveTo(1, design(612, 450))}));
    stage1.openCut->runAction(chain({delay(1.3), call([this] {
                                         stage1.openCut->setTexture("OV_Sur1_cut3.png");
                                         for (int i = 1; i <= 4; ++i) stage1.germ[i]->setOpacity(255);
                                     })}));
    endStep(2, 1.5, 2);
}

// ---- step 6: pluck the four pieces -------------------------------------------------------------

void Ostrevane::s1Pluck() {
    Picture* tweezers = zoomTool[kStage][6];
    // Every piece under the tip goes in the same move.
    for (int i = 1; i <= 4; ++i) {
        Picture* germ = stage1.germ[i];
        if (!hit(germ) || germ->getOpacity() != 255) continue;
        ++germCount;
        germ->setOpacity(kDone);
        playOnce("Pluck.mp3");
        tweezers->setTexture("OV_Sur1_Tool4_2.png");
        tweezers->runAction(chain({delay(0.2), call([tweezers] { tweezers->setTexture("OV_Sur1_Tool4.png"); })}));
        germ->runAction(JumpTo::create(0.5, {germ->getPositionX(), -150}, 10, 1));
    }
    if (germCount == 4) endStep(1, 0.5, 1);
}

// ---- steps 7 and 8: raise the shade, then lower it -----------------------------------------------

void Ostrevane::s1RaiseShade() {
    Picture* shade = stage1.cutShade;
    if (!hit(shade)) return;
    throttledSound("rubbing_Tool.mp3", false, 1.1);
    if (shade->getOpacity() < 250) {
        shade->setOpacity(shade->getOpacity() + 5);
        return;
    }
    shade->setOpacity(255);
    stage1.openCut->setTexture("OV_Sur1_cut6.png");
    endStep(0.5, 0, 0.5);
}

void Ostrevane::s1LowerShade() {
    Picture* shade = stage1.cutShade;
    if (!hit(shade)) return;
    throttledSound("rubbing_Tool_2.mp3", false, 1.1);
    if (shade->getOpacity() >= 3) {
        shade->setOpacity(shade->getOpacity() - 5);
        return;
    }
    for (Node* gone : {static_cast<Node*>(stage1.pinkCut), static_cast<Node*>(stage1.redCut),
                       static_cast<Node*>(stage1.openCut), static_cast<Node*>(stage1.lineBar)})
        gone->setScale(0.0f);
    shade->setOpacity(0);
    shade->setScale(0.0f);
    stage1.stageBg->setTexture("OV_Surgery1BG2.png");
    endStep(0.5, 0, 0.5);
}

// ---- step 10: bandage; the stage ends and the toe nail is next ---------------------------------------

void Ostrevane::s1Bandage() {
    Picture* bandage = stage1.bandagePicture;
    if (!hit(bandage) || bandage->getOpacity() != kReady) return;
    // The cut's bars go as the bandage leaves, so the toe shows only the bandage's place.
    placeAndShow(bandage, 3.2, "6.band_aid_out.mp3", [this] {
        for (Node* gone : {static_cast<Node*>(stage1.smallCutBar), static_cast<Node*>(stage1.stitchBar),
                           static_cast<Node*>(stage1.cutBar)})
            gone->setScale(0.0f);
    });
    toeInjury->setVisible(false);
    arrHintNo = 2;
    resetSndAfter(2.5);
    scheduleOnce<&Ostrevane::showArrHint>(4.4);
    closeZoomLayer(kStage, nullptr);
}
