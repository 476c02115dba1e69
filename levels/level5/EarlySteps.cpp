// Steps 1 to 9, from the spirit on the cotton to the plate on the fibula: what
// each step does when its item reaches its target, and how the next step starts.
#include "engine/engine.h"
#include "levels/common/Chains.h"
#include "levels/level5/Fibular_Fracture.h"
#include "overlays/Hint.h"

using namespace engine;
using namespace chains;
using namespace level5;

namespace {

constexpr int kRubStep = 2;
constexpr int kRubFloor = 3;  // below it a rub clears the mark

}  // namespace

// ---- step 1: spirit on the cotton ------------------------------------------------------

void Fibular_Fracture::bottleDropped() {
    if (!meets(spiritBottle, cotton)) {
        putBack(spiritBottle, isBottleHeld, spiritPos[2]);
        spiritBottle->runAction(RotateTo::create(0.5, 115));
        return;
    }
    play("put.mp3");
    isBottleHeld = false;
    spiritBottle->setOpacity(kUnpickable);  // never picked again
    const Vec2 away = spiritBottle->getPosition() + kParkRight;
    spiritBottle->runAction(chain({moveTo(0.5, at(spiritPos[4])), delay(1.2), moveTo(1.0, away)}));
    spiritDrop->runAction(chain({
        delay(0.5),
        Spawn::create({moveTo(1.0, at(spiritPos[5])), call([this] { play("drop.mp3"); }), scaleTo(0.6, 1)}),
        fadeOut(0.5),
        call([this] { step2Start(); }),
    }));
}

// ---- step 2: rub the leg with the cotton -----------------------------------------------------

void Fibular_Fracture::step2Start() {
    for (int i = 1; i <= kRubMarks; ++i) rubMark[i]->setLocalZOrder(1);
    cotton->setOpacity(kPickable);
    hintPicture->setTexture("FF_Tool_Hint_2.png");
    speak(2);
}

void Fibular_Fracture::rubStep2() {
    for (int i = 1; i <= kRubMarks; ++i) {
        Picture* mark = rubMark[i];
        if (!meets(mark, cotton)) continue;
        if (mark->getOpacity() >= kRubFloor) {
            throttledSound("cotton rub.mp3", 0.64);
            mark->setOpacity(mark->getOpacity() - kRubStep);
        } else {
            mark->setOpacity(0);
            mark->setScale(0.0f);
        }
    }
    if (!allAt(rubMark, 0)) return;
    isCottonHeld = false;
    cotton->setOpacity(kUnpickable);
    const Vec2 away{at(spiritPos[2]).x + kParkFarRight.x, at(spiritPos[2]).y};
    cotton->runAction(chain({moveTo(0.5, away), fadeIn(0), call([this] { startTool(2); })}));
}

// ---- step 3: three injections ---------------------------------------------------------------

void Fibular_Fracture::syringeDropped() {
    bool injected = false;
    for (int i = 1; i <= kInjections; ++i) {
        // A mark already injected takes the injection again and counts nothing new.
        if (!meets(injectionMark[i], syringeTip)) continue;
        injected = true;
        play("put.mp3");
        Action* push = Animate::create({"FF_Tool_2_2.png", "FF_Tool_2_3.png", "FF_Tool_2_4.png", "FF_Tool_2_4.png",
                                        "FF_Tool_2_3.png", "FF_Tool_2_2.png"},
                                       0.5);
        isSyringeHeld = false;
        syringe->setOpacity(kUnpickable);
        const bool fresh = injectionMark[i]->getOpacity() == kPickable;
        injectionMark[i]->setOpacity(0);
        const Vec2 stand = at(syringePos[i]);
        syringe->runAction(chain({moveTo(0.5, stand), moveTo(0.5, stand - Vec2{15, 15}),
                                  call([this] { play("injection.mp3"); }), push, moveTo(0.5, at(restPos)),
                                  fadeIn(0)}));
        // Only the injection that clears the last fresh mark ends the step; the
        // syringe is then never taken again (see the pick).
        if (fresh && allAt(injectionMark, 0))
            syringe->runAction(chain({delay(5), moveTo(0.5, stand + kParkRight), call([this] { startTool(3); })}));
    }
    if (injected) return;
    putBack(syringe, isSyringeHeld, restPos);
    syringeTip->setPosition(kFarPoint);
}

// ---- step 5: the cut, after the pen's line (step 4) -------------------------------------------

void Fibular_Fracture::step5Start() {
    drawnLineBar->setMidpoint({0, 0});  // it now shrinks towards its left edge
    handHint(at(restPos), lineDot[1]->getPosition());
    speak(5);
    scalpel->runAction(moveTo(1.0, at(restPos)));
    lineDot[1]->setOpacity(50);
    hintPicture->setTexture("FF_Tool_Hint_5.png");
}

// ---- steps 6 and 7: the first clamp on the cut, then tapped aside ---------------------------------

void Fibular_Fracture::clampOneDropped() {
    if (!meets(clampTip, cutTarget)) return putBack(clampOne, isClampOneHeld, leftRestPos);
    play("put.mp3");
    isClampOneHeld = false;
    isClampOnePlaced = true;
    clampOne->setOpacity(kUnpickable);  // from now on it can only be tapped
    clampOne->runAction(moveTo(0.5, at(clampOnePlacedPos)));
    hintOverlay->ShowRoundHint(0.6f, cutTarget->getPosition());
    speak(7);
}

void Fibular_Fracture::clampOneTapped() {
    // The clamp stays tappable after the fibula is shown; a second tap would speak
    // text 8 again and pull the second clamp back from wherever it is.
    if (boneView->getScale() != 0.0f) return;
    play("pop_13.mp3");
    hintOverlay->HideRoundHint();
    boneView->setScale(1.0f);
    boneView->setPosition(at(kBonePos));
    clampOne->setPosition(at(clampOneAsidePos));
    cutTarget->setTexture("FF_Tool_4_4.png");
    speak(8);
    hintPicture->setTexture("FF_Tool_Hint_7.png");
    handHint(at(clampTwoRestPos), boneView->getPosition(), 0.8f);
    clampTwo->runAction(moveTo(0.5, at(clampTwoRestPos)));
}

// ---- step 8: the second clamp inside the fibula ---------------------------------------------------

void Fibular_Fracture::clampTwoDropped() {
    if (!meets(clampTip, boneView)) return putBack(clampTwo, isClampTwoHeld, clampTwoRestPos);
    play("put.mp3");
    isClampTwoHeld = false;
    clampTwo->setOpacity(kUnpickable);
    clampTwo->runAction(chain({moveTo(0.5, at(clampTwoPlacedPos)), call([this] { step9Start(); })}));
}

// ---- step 9: the plate on the fibula ----------------------------------------------------------------

void Fibular_Fracture::step9Start() {
    clampTwo->setTexture("FF_Tool_4_3.png");
    hintPicture->setTexture("FF_Tool_Hint_8.png");
    speak(9);
    plate->runAction(moveTo(1.0, at(leftRestPos)));
    handHint(at(leftRestPos), boneView->getPosition());
}

void Fibular_Fracture::plateDropped() {
    if (!meets(plate, boneView)) return putBack(plate, isPlateHeld, leftRestPos);
    play("put.mp3");
    isPlateHeld = false;
    plate->setOpacity(kUnpickable);
    plate->runAction(chain({moveTo(0.5, at(platePos)), call([this] { startTool(5); })}));
}
