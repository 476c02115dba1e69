// Steps 10 to 15, from the drilled holes to the tape, and the level end. The
// needle's and the tube tool's steps are lines traced in Touch.cpp.
#include "engine/engine.h"
#include "levels/common/Chains.h"
#include "levels/level5/Fibular_Fracture.h"
#include "overlays/Hint.h"
#include "overlays/setting_penal.h"

using namespace engine;
using namespace chains;
using namespace level5;

namespace {

constexpr int kInHole = kUnpickable;
constexpr int kNotDrilled = kPickable;

Action* backOutTo(double seconds, Vec2 to) { return EaseBackOut::create(moveTo(seconds, to)); }

}  // namespace

// ---- step 10: six holes through the plate ----------------------------------------------------

void Fibular_Fracture::drillDropped() {
    int hole = 0;
    for (int i = 1; i <= kHoles && !hole; ++i)
        if (meets(holeTarget[i], drill) && holePicture[i]->getOpacity() == kNotDrilled) hole = i;
    if (!hole) return putBack(drill, isDrillHeld, leftRestPos);

    play("put.mp3");
    isDrillHeld = false;
    holePicture[hole]->setOpacity(kUnpickable);
    drill->setOpacity(kUnpickable);
    holePicture[hole]->runAction(chain({delay(1.0), scaleTo(0.5, 1)}));

    const Vec2 stand = at(drillPos[hole]);
    Action* stroke = chain({moveTo(0.5, stand), call([this] { play("drill.mp3"); }), moveTo(0.5, stand + Vec2{10, 0})});
    const bool last = hole == kHoles;  // hole 6 ends the step, whatever was drilled before it
    std::vector<Action*> run = {
        moveTo(0.5, stand),
        Repeat::create(stroke, 3),
        call([this, last] {
            if (last) startTool(6);
            Director::get().audio().stopAllEffects();
        }),
        moveTo(0.5, at(leftRestPos)),
        fadeIn(0),
    };
    if (last) run.push_back(moveTo(0.5, {stand.x - 1000, stand.y}));
    drill->runAction(Sequence::create(run));
}

// ---- step 11: each screw into its own hole ----------------------------------------------------------

void Fibular_Fracture::screwDropped() {
    const int n = heldScrewNo;
    if (n < 1 || n > kHoles) {
        isScrewHeld = false;
        return;
    }
    Picture* held = screw[n];
    if (meets(holeTarget[n], held)) {
        // Only a screw's own hole takes it; hole n is the only one that can match.
        play("put.mp3");
        isScrewHeld = false;
        held->setOpacity(kInHole);
        held->runAction(moveTo(0.5, holeTarget[n]->getPosition() - Vec2{0, 10}));
        // Counted, not read from the opacities: a missed screw flying back to
        // the row is at 254 too, and must not let the screw driver in.
        if (++screwsInHoles == kHoles) step12Start();
    }
    if (isScrewHeld) putBack(held, isScrewHeld, {drillPos[n].x, drillPos[n].y - 100});
}

void Fibular_Fracture::step12Start() {
    screwDriver->runAction(chain({delay(0.5), backOutTo(1.0, at(leftRestPos))}));
    speak(12);
    handHint(at(leftRestPos), holePicture[1]->getPosition(), 1.5f);
    hintPicture->setTexture("FF_Tool_Hint_11.png");
}

// ---- step 12: tighten the six screws ----------------------------------------------------------------

void Fibular_Fracture::screwDriverDropped() {
    for (int i = 1; i <= kHoles; ++i) {
        if (!meets(holeTarget[i], driverTip) || screw[i]->getOpacity() != kInHole) continue;
        play("put.mp3");
        isScrewDriverHeld = false;
        screwDriver->setOpacity(kUnpickable);
        screw[i]->setOpacity(kTightened);
        holeTarget[i]->setScale(0.0f);  // this hole takes no further drops
        screw[i]->runAction(chain({delay(1.0), call([this] { play("bolts.mp3"); }),
                                   Spawn::create({RotateBy::create(0.5, 360), moveTo(1.0, holeTarget[i]->getPosition())})}));
        const Vec2 turning = at(drillPos[i]) - Vec2{5, 30};
        if (anyAt(screw, kInHole))
            screwDriver->runAction(
                chain({moveTo(0.5, turning), delay(2.0), call([] {}), moveTo(0.5, at(leftRestPos)), fadeIn(0)}));
        else
            // The last turn does not come back to rest: the driver leaves with the
            // clamps instead of landing where the needle rests in the next step.
            screwDriver->runAction(chain({moveTo(0.5, turning), delay(2.0), call([] {})}));
        break;
    }
    if (!anyAt(screw, kInHole)) stageCleared();
    if (isScrewDriverHeld) putBack(screwDriver, isScrewDriverHeld, leftRestPos);
}

void Fibular_Fracture::stageCleared() {
    screwDriver->runAction(chain({delay(1.5), backOutTo(1.0, kFarPoint)}));
    clampOne->runAction(chain({delay(2.0), backOutTo(1.0, kFarPoint)}));
    clampTwo->runAction(chain({delay(2.0), backOutTo(1.0, kFarPoint),
                               call([this] {
                                   for (Picture* item : {plate, boneView}) item->setScale(0.0f);
                                   for (int i = 1; i <= kHoles; ++i) {
                                       screw[i]->setScale(0.0f);
                                       holePicture[i]->setScale(0.0f);
                                   }
                                   cutTarget->setTexture("FF_Tool_3_3.png");  // the closed wound
                               }),
                               call([this] { startTool(7); })}));
}

// ---- step 15: the tape, and the level end ---------------------------------------------------------------

void Fibular_Fracture::tapeDropped() {
    if (!meets(tape, cutTarget)) return putBack(tape, isTapeHeld, kTapeRest);
    play("put.mp3");
    isTapeHeld = false;
    tape->setOpacity(kUnpickable);
    tape->runAction(moveTo(0.5, cutTarget->getPosition()));
    runAction(chain({delay(2.0), call([this] { settingPanel->showCompletePopup(); })}));
}
