// Steps 10 to 19, the repair: three wires threaded through the torn muscle, the
// muscle joined, two holes drilled, the six wire ends fixed and two screws set
// in zoom layer B; then, back in zoom layer A, the stitches, the cream and the
// band-aid. Each handler gets T, the finger in its zoom layer's space, with the
// held tool already under it.
#include "levels/common/Chains.h"
#include "levels/level6/FootTendonRepair.h"
#include "levels/level6/Places.h"

using namespace engine;
using namespace chains;
using namespace level6;

namespace {

constexpr int kDone = 100;  // tag of a fixed wire end or a set screw
constexpr int kWireTargets = 6;
constexpr int kStitches = 20;

}  // namespace

// ---- steps 10 to 12: a wire through the muscle ----------------------------------------------

void FootTendonRepair::threadWire(Vec2) {
    if (!meets(sewingNeedle, cutBone) || !idle(sewingNeedle)) return;
    const int k = stepNo - 9;
    const Vec2 through = design(kThreadPoint[k]);
    isToolHeld = false;
    sewingNeedle->runAction(chain({moveTo(0.5, through + Vec2{150, 0}), moveTo(1, through), call([this, k] {
                                       play("Pluck.mp3");
                                       const Wire w = wire(k);
                                       w.onNeedle->setOpacity(0);
                                       w.right->setOpacity(255);
                                       w.left->setOpacity(255);
                                   }),
                                   moveTo(1, through + Vec2{kPark, 0})}));
    // The needle comes back with the next wire; after the third, the skin tool comes.
    nextStep(stepNo + 1, 2.5);
}

// ---- step 13: joining the muscle ---------------------------------------------------------

void FootTendonRepair::joinMuscle(Vec2 t) {
    tipMarkerB->setPosition(t + kSkinToolTip);
    if (!meets(tipMarkerB, cutBone)) return;
    skinTool->runAction(chain({moveTo(0.5, design(kSkinToolPress)), call([this] {
                                   skinTool->setTexture("FTR_SkinTool_1.png");
                                   play("cotton rub.mp3");
                               }),
                               moveTo(1, design(kSkinToolPull)),
                               call([this] { cutBone->setTexture("FTR_CutBone_2.png"); }),
                               moveBy(1, {kPark, 0})}));
    isToolHeld = false;
    nextStep(14, 2.5);
}

// ---- step 14: two holes in the bone -------------------------------------------------------

void FootTendonRepair::drillHoles(Vec2 t) {
    tipMarkerB->setPosition(t + kDrillTip);
    if (meets(tipMarkerB, boneHole1) && boneHole1->getOpacity() == 0)
        drill(boneHole1, kDrillPoint1);
    else if (meets(tipMarkerB, boneHole2) && boneHole2->getOpacity() == 0)
        drill(boneHole2, kDrillPoint2);
    if (drillTool->getTag() == 200) nextStep(15, 4);
}

void FootTendonRepair::drill(Picture* hole, Vec2 drillPoint) {
    isToolHeld = false;
    Action* turning = Animate::create({"FTR_DrillTool_1.png", "FTR_DrillTool_2.png"}, 0.5);
    drillTool->runAction(chain({moveTo(0.5, design(drillPoint)), call([this] { play("drill.mp3"); }),
                                Repeat::create(turning, 3), moveTo(0.5, design(kFootToolRest))}));
    hole->runAction(chain({delay(0.5), fadeTo(3, 255)}));
    drillTool->setTag(drillTool->getTag() + 100);
}

// ---- step 15: the six wire ends ----------------------------------------------------------

void FootTendonRepair::fixWireEnds(Vec2 t) {
    tipMarkerB->setPosition(t + kSewingTip);
    for (int k = 1; k <= kWireTargets; ++k) {
        if (meets(tipMarkerB, wireProbe[k]) && wireProbe[k]->getTag() != kDone) {
            fixWireEnd(k);
            break;  // one end per move, in any order
        }
    }
    allTargetsDone = true;
    for (int k = 1; k <= kWireTargets; ++k) allTargetsDone = allTargetsDone && wireProbe[k]->getTag() == kDone;
    if (!allTargetsDone) return;
    isToolHeld = false;
    nextStep(16, 1.5);
}

// Targets 1 to 3 take the left ends of wires 1 to 3, targets 4 to 6 their right ends.
void FootTendonRepair::fixWireEnd(int target) {
    isToolHeld = false;
    wireProbe[target]->setTag(kDone);
    play("Pluck.mp3");
    const bool left = target <= 3;
    const Wire w = wire(left ? target : target - 3);
    sewingTool->runAction(chain({moveTo(1, design(left ? kTieLeft : kTieRight)), call([this] { play("Pluck.mp3"); }),
                                 moveTo(0.5, design(kFootToolRest))}));
    // The straight end gives way to the bent one.
    (left ? w.left : w.right)->runAction(chain({delay(1), fadeTo(0, 0)}));
    (left ? w.leftBent : w.rightBent)->runAction(chain({delay(1), fadeTo(0, 255)}));
}

// ---- step 16: two screws ----------------------------------------------------------------

void FootTendonRepair::setScrews(Vec2 t) {
    tipMarkerB->setPosition(t + kDriverTip);
    if (meets(tipMarkerB, drillScrew1) && drillScrew1->getTag() != kDone)
        driveScrew(drillScrew1, kDriverPoint1);
    else if (meets(tipMarkerB, drillScrew2) && drillScrew2->getTag() != kDone)
        driveScrew(drillScrew2, kDriverPoint2);
    if (drillScrew1->getTag() != kDone || drillScrew2->getTag() != kDone) return;
    isToolHeld = false;
    nextStep(17, 3.5);
}

void FootTendonRepair::driveScrew(Picture* screw, Vec2 driverPoint) {
    screw->setTag(kDone);
    isToolHeld = false;
    Action* turning = Animate::create({"FTR_ScrewDriver_1.png", "FTR_ScrewDriver_2.png"}, 0.5);
    screwDriver->runAction(chain({moveTo(0.5, design(driverPoint)), call([this] { play("bolts.mp3"); }),
                                  Repeat::create(turning, 2), moveTo(0.5, design(kFootToolRest))}));
    // It turns: flipped on, off, on, off.
    screw->runAction(chain({delay(0.5), call([screw] { screw->setTexture("FTR_Screw.png"); }), delay(0.5),
                            FlipX::create(true), delay(0.5), FlipX::create(false), delay(0.5), FlipX::create(true),
                            delay(0.5), FlipX::create(false)}));
}

// ---- step 17: stitches --------------------------------------------------------------------

void FootTendonRepair::stitchIncision(Vec2) {
    for (int j = 1; j <= kStitches; ++j) {
        Picture* s = stitch[j];
        if (meets(s, stitchTool) && !s->isVisible() && idle(stitchTool)) {
            s->setVisible(true);
            play("nail_cut.mp3");
            // At most one stitch per 0.2 s.
            stitchTool->runAction(delay(0.2));
            break;
        }
    }
    allTargetsDone = true;
    for (int j = 1; j <= kStitches; ++j) allTargetsDone = allTargetsDone && stitch[j]->isVisible();
    if (!allTargetsDone) return;
    isToolHeld = false;
    nextStep(18, 0.5);
}

// ---- step 18: cream ---------------------------------------------------------------------

void FootTendonRepair::applyCream(Vec2) {
    if (!meets(creamTool, woundBar)) return;
    isToolHeld = false;
    creamTool->runAction(chain({moveTo(0.5, design(kCreamStart)), call([this] { play("4.cream put.mp3"); }),
                                moveTo(3, design(kCreamEnd)), delay(0.5)}));
    // The cream spreads from the top down as the tool goes down the wound.
    creamBar->runAction(chain({delay(0.5), ProgressTo::create(3, 100)}));
    nextStep(19, 4);
}

// ---- step 19: the band-aid, and the level end ------------------------------------------------

void FootTendonRepair::attachBandAid(Vec2) {
    if (!meets(bandAid, woundBar)) return;
    isToolHeld = false;
    nextStep(20, 2);
    // It stays on the wound.
    bandAid->runAction(chain({moveTo(0.5, design(kBandAidPlace)), call([this] { play("5.band_aid_in.mp3"); })}));
}
