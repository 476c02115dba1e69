// Steps 1 to 9, the incision: the tap on the leg that opens zoom layer A, the
// pen line along the checkpoint chain, the antiseptic on the cotton and on the
// leg, the cut along the same chain, both clamps and the two taps that open the
// wound. Drags get T, the finger in zoom layer A's space, with the held tool
// already under it; taps get P, the finger in the level's space.
#include "levels/common/Chains.h"
#include "levels/level6/FootTendonRepair.h"
#include "levels/level6/Places.h"
#include "overlays/Hint.h"

using namespace engine;
using namespace chains;
using namespace level6;

namespace {

constexpr int kCheckpoints = 10;
constexpr int kPassed = 100;
constexpr float kChainStep = 10;  // percent of the bar per checkpoint
constexpr int kRubStep = 3;       // antiseptic opacity per rubbing move

}  // namespace

// ---- step 1: tap on the leg ---------------------------------------------------------

void FootTendonRepair::tapLeg(Vec2 p) {
    const Rect leg{kLegTapOrigin.x * POSX, kLegTapOrigin.y * POSY, kLegTapWidth, kLegTapHeight};
    if (leg.containsPoint(p)) {
        // At once, not through the entry's timer.
        stepNo = 2;
        endtoolfunc();
    }
    // Any tap of the first step, on the leg or beside it, brings the pen's hint
    // and the pick-up sound; only a tap on the leg moves on.
    hintNo = 1;
    hintFunc();
    TapSound();
}

// ---- steps 2 and 5: the checkpoint chain --------------------------------------------------

bool FootTendonRepair::followChain(Bar* bar, const char* sound, double hold) {
    for (int i = 1; i <= kCheckpoints; ++i) {
        Picture* checkpoint = cutCheckpoint[i];
        const bool open = checkpoint->getTag() == i;
        const bool inOrder = i == 1 || cutCheckpoint[i - 1]->getTag() == kPassed;
        if (!meets(tipMarkerA, checkpoint) || !open || !inOrder) continue;
        bar->setPercentage(bar->getPercentage() + kChainStep);
        checkpoint->setTag(kPassed);
        checkpoint->setVisible(false);
        throttledSound(sound, hold);
        break;
    }
    return cutCheckpoint[kCheckpoints]->getTag() == kPassed;
}

void FootTendonRepair::markIncision(Vec2 t) {
    tipMarkerA->setPosition(t + kPenTip);
    if (!followChain(markBar, "penDraw.mp3", 0.8)) return;
    isToolHeld = false;
    nextStep(3, 0);
}

void FootTendonRepair::cutIncision(Vec2 t) {
    tipMarkerA->setPosition(t + kCutTip);
    if (!followChain(woundBar, "Cutting.mp3", 0.6)) return;
    isToolHeld = false;
    nextStep(6, 0);
}

// ---- step 3: liquid onto the cotton ------------------------------------------------------

void FootTendonRepair::wetCotton(Vec2) {
    if (!meets(liquidBottle, cottonPad)) return;
    // The drop lands where the cotton lies now.
    const Vec2 q = cottonPad->getPosition();
    isToolHeld = false;
    liquidBottle->runAction(chain({moveTo(0.5, q + Vec2{100, 200}), delay(1), moveBy(1, {kPark, 0})}));
    liquidDrop->runAction(chain({delay(0.5), place(q + Vec2{12, 136}), moveBy(0.5, {0, -136}),
                                 call([this] { play("drop.mp3"); }), delay(0.5), place(design(kFarAway))}));
    nextStep(4, 3);
}

// ---- step 4: rubbing the antiseptic ----------------------------------------------------------

void FootTendonRepair::rubAntiseptic(Vec2) {
    if (meets(cottonPad, liquidMark) && liquidMark->getOpacity() != 255) {
        liquidMark->setOpacity(liquidMark->getOpacity() + kRubStep);
        throttledSound("cotton rub.mp3", 1.0);
    } else if (liquidMark->getOpacity() == 255) {
        // The move after the patch is full ends the step, wherever the cotton is.
        isToolHeld = false;
        nextStep(5, 0);
    }
}

// ---- steps 6 and 7: the clamps -------------------------------------------------------------

// The left clamp in step 6, the right one in step 7: each onto the wound, then
// to its own side of it.
void FootTendonRepair::attachClamp(Vec2) {
    const bool left = stepNo == 6;
    Picture* clamp = left ? leftClamp : rightClamp;
    if (!meets(clamp, woundBar)) return;
    isToolHeld = false;
    clamp->runAction(moveTo(0.5, design(left ? kLeftClampPlace : kRightClampPlace)));
    play("put new nail.mp3");
    nextStep(stepNo + 1, 1);
}

// ---- steps 8 and 9: the taps that open the wound ---------------------------------------------

// Both taps wait for the right clamp to stop. The second one's target is the
// antiseptic patch, invisible by then: its box is still there.
void FootTendonRepair::openIncision(Vec2 p) {
    if (!liquidMark->getBoundingBox().containsPoint(p) || !idle(rightClamp)) return;
    // The clamp stops half a second before step 8's entry: a tap taken then would
    // leave that entry to run step 9's, and step 8's text would never be spoken.
    if (stepNo == 8 && isScheduled<&FootTendonRepair::endtoolfunc>()) return;
    if (stepNo == 8) {
        // The clamps pull the wound open.
        leftClamp->runAction(moveTo(0.5, design(kLeftClampOpen)));
        rightClamp->runAction(moveTo(0.5, design(kRightClampOpen)));
    }
    nextStep(stepNo + 1, 0.5);
    TapSound();
    hintOverlay->HideHandHint();
}
