// The steps played on the whole leg: wash, towel, the arrow that opens the zoom
// view, and after it the green cream, two injections, a drop and the fungal
// cream that ends the level. Each step's move handling first puts the held tool
// under the finger; each step's end sequence starts the next step.
#include "engine/engine.h"
#include "levels/common/Chains.h"
#include "levels/level1/NailFungalInfection.h"
#include "levels/level1/Places.h"
#include "overlays/Hint.h"
#include "overlays/setting_penal.h"

using namespace engine;
using namespace chains;
using namespace level1;

namespace {

constexpr int kDrops = 10;  // drops 11 and 12 take no part
constexpr int kFull = 255;
constexpr int kWiped = 0;

}  // namespace

// A step ends only once every drop is full (step 1) or wiped (step 2): ending on
// the tenth drop alone would let the player skip the others.
bool NailFungalInfection::allDropsAt(int opacity) const {
    for (int i = 1; i <= kDrops; ++i)
        if (waterDrop[i]->getOpacity() != opacity) return false;
    return true;
}

// The jug and the towel leave at the height they were last dragged to.
void NailFungalInfection::leaveRight(Picture* tool, std::function<void()> then) {
    tool->runAction(chain({delay(0.5), moveTo(0.2, {kOffscreenX * POSX, tool->getPositionY()}), fadeTo(0.5, 0),
                           call(std::move(then))}));
}

// ---- main step 1: wash the leg ------------------------------------------------------

void NailFungalInfection::mainStep1Move(Vec2 p) {
    Picture* jug = mainTool[1];
    jug->setPosition(p);
    placeProbe(tipMarker, jug, {7, 23});
    // The water runs while the jug is dragged, over a drop or not.
    throttledSound("NFI_Water.mp3", true, 3.11);
    for (int i = 1; i <= kDrops; ++i) {
        Picture* drop = waterDrop[i];
        if (meets(tipMarker, drop) && drop->getOpacity() != kFull) {
            waterStream->setVisible(true);
            drop->runAction(chain({fadeTo(0.5, kFull), delay(0.5), call([this] { isDropEnd = true; })}));
            engine::log("value of cntWaterDrop is-->%d", cntWaterDrop);
            break;
        }
    }
    isDropEnd = allDropsAt(kFull);
    if (!isDropEnd) return;

    for (int i = 1; i <= kDrops; ++i) waterDrop[i]->setOpacity(kFull);
    isToolHeld = false;
    isDropEnd = false;
    engine::log("WaterDrop Done");
    burst(legPicture->getPosition(), 0);
    resetSnd();
    leaveRight(jug, [this] { mainStep2Start(); });
}

// ---- main step 2: wipe with the towel ----------------------------------------------

void NailFungalInfection::mainStep2Start() {
    mainTool[2]->runAction(chain({delay(0.2), moveTo(0.2, design(kMainRest[2])),
                                  fadeTo(0.5, 255), call([this] {
                                      speak(2);
                                      showHint("NFI_Hint2.png", 0.5);
                                  })}));
}

void NailFungalInfection::mainStep2Move(Vec2 p) {
    Picture* towel = mainTool[2];
    towel->setPosition(p);
    placeProbe(tipMarker, towel, {202, 28});
    for (int i = 1; i <= kDrops; ++i) {
        Picture* drop = waterDrop[i];
        if (meets(tipMarker, drop) && drop->getOpacity() != kWiped) {
            throttledSound("NFI_towel.mp3", false, 0.3);
            rub(drop, 5, 6);
            engine::log("value of waterdrop opacity is-->%d", drop->getOpacity());
            engine::log("value of cntWaterDrop is-->%d", cntWaterDrop);
            break;
        }
    }
    isDropEnd = allDropsAt(kWiped);
    if (!isDropEnd) return;

    isToolHeld = false;
    engine::log("WaterDrop Done");
    burst(legPicture->getPosition(), 0);
    for (int i = 1; i <= kDrops; ++i) {
        waterDrop[i]->setOpacity(kWiped);
        waterDrop[i]->setScale(0.0f);
    }
    leaveRight(towel, [this] { arrowStepStart(); });
}

// ---- the arrow: opens the zoom view ----------------------------------------------------

void NailFungalInfection::arrowStepStart() {
    speak(3);
    hintPicture->setVisible(false);
    redArrow->setVisible(true);
    arrowTarget->runAction(chain({delay(1), fadeTo(0.5, 255)}));
}

void NailFungalInfection::arrowTapped() {
    redArrow->stopAllActions();
    redArrow->setVisible(false);
    redArrow->setScale(0.0f);
    arrowTarget->setOpacity(250);  // it cannot be tapped again
    zoomLayer->setScale(1.0f);
    slideIn(zoomTool[1], kZoomRest[1], 0.5, [this] {
        speak(31);
        showHint("NFI_Hint3.png", 0.5);
    });
}

void NailFungalInfection::Func_ZoomLayerComplete() {
    zoomLayer->setScale(0.0f);
    // The treated toe no longer shows the infection.
    for (int i = 1; i <= 6; ++i) toePicture[i]->setScale(0.0f);
    for (int i = 1; i <= 5; ++i) swellToe[i]->setScale(0.0f);
    slideIn(mainTool[3], kMainRest[3], 0.3, [this] { speak(4); });
}

// ---- main step 3: green cream on three injuries ---------------------------------------

void NailFungalInfection::mainStep3Move(Vec2 p) {
    Picture* tube = mainTool[3];
    tube->setPosition(p);
    placeProbe(tipMarker, tube, {190, 193});
    for (int i = 1; i <= 3; ++i) {
        Picture* mark = greenCream[i];
        if (!meets(tipMarker, mark) || mark->getOpacity() != 0) continue;
        fillMark(mark, 0.3);
        ++cntGreenCream;
        break;
    }
    if (cntGreenCream != 3) return;

    hintPicture->setVisible(false);
    isToolHeld = false;
    tube->runAction(chain({delay(0.5), moveTo(0.5, offscreen(235, false)), fadeTo(0.1, 0)}));
    for (int i = 1; i <= 3; ++i) {
        greenCream[i]->runAction(chain({delay(0.6), fadeTo(0.5, 0)}));
        greenInjury[i]->runAction(chain({delay(0.6), fadeTo(0.5, 0)}));
    }
    showHint("NFI_Hint17.png", 2);
    slideIn(mainTool[4], kMainRest[4], 2, [this] { speak(5); });
}

// ---- main step 4: two injections ---------------------------------------------------------

void NailFungalInfection::mainStep4Move(Vec2 p) {
    Picture* injection = mainTool[4];
    injection->setPosition(p);
    placeProbe(tipMarker, injection, {190, 193});
    for (int i = 1; i <= 2; ++i) {
        // A spot already done still has its (empty) box: the injection can be set there again.
        if (!meets(tipMarker, injectionSpot[i]) || injection->getOpacity() != 255) continue;
        heldToolNo = 0;
        injectionSpotNo = i;
        injection->setOpacity(254);  // waits for its tap
        isToolHeld = false;
        const Vec2 at = design(kInjectionPlace[i]);
        injection->setPosition(at);
        hintOverlay->ShowRoundHint(0.2f, at);
        return;
    }
}

void NailFungalInfection::injectionTapped() {
    Picture* injection = mainTool[4];
    hintOverlay->HideRoundHint();
    injection->setTexture("NFI_Injection2.png");
    injectionSpot[injectionSpotNo]->runAction(scaleTo(0.5, 0));
    injection->runAction(chain({delay(0.5), fadeTo(0.5, 255), call([this, injection] {
                                    injection->setTexture("NFI_Injection1.png");
                                    heldToolNo = 4;
                                    if (injectionSpot[1]->getScale() == 0 && injectionSpot[2]->getScale() == 0)
                                        mainStep4End();
                                })}));
}

void NailFungalInfection::mainStep4End() {
    Picture* injection = mainTool[4];
    hintPicture->setVisible(false);
    retire(injection);
    injection->runAction(chain({delay(0.5), moveTo(0.5, offscreen(236, false)), fadeTo(0.5, 0)}));
    showHint("NFI_Hint18.png", 0.7);
    slideIn(mainTool[5], kMainRest[5], 0.5, [this] { speak(6); });
}

// ---- main step 5: a drop on the infected spot --------------------------------------------

void NailFungalInfection::mainStep5Move(Vec2 p) {
    Picture* dropper = mainTool[5];
    dropper->setPosition(p);
    if (!meets(dropper, dropTarget)) return;
    isToolHeld = false;
    // Picked with no idle check, it would drop again while its drop falls or be
    // put back in the tray on its way out.
    retire(dropper);
    dropper->setTexture("NFI_Zoom_Tool_5_Use.png");
    dropper->setPosition(design(kMainDropperPlace));
    stopAllAndPlay("NFI_drop.mp3");
    blueDrop->runAction(chain({delay(0.2), show(), moveTo(0.7, dropInfection->getPosition()),
                               call([this] { mainStep5DropFallen(); })}));
}

void NailFungalInfection::mainStep5DropFallen() {
    Picture* dropper = mainTool[5];
    dropper->setTexture("NFI_Zoom_Tool5.png");
    dropper->runAction(chain({delay(0.1), moveTo(0.5, offscreen(246, false))}));
    hintPicture->setVisible(false);
    dropInfection->runAction(chain({delay(0.8), fadeOut(0.3), scaleTo(0.5, 0)}));
    blueDrop->runAction(chain({delay(0.8), fadeOut(0.3)}));
    showHint("NFI_Hint19.png", 0.8);
    slideIn(mainTool[6], kMainRest[6], 0.5, [this] { speak(7); });
}

// ---- main step 6: fungal cream, then the level's end ------------------------------------

void NailFungalInfection::mainStep6Move(Vec2 p) {
    Picture* tube = mainTool[6];
    tube->setPosition(p);
    placeProbe(tipMarker, tube, {35, 360});
    for (int i = 1; i <= 3; ++i) {
        Picture* mark = fungalCream[i];
        if (!meets(tipMarker, mark) || mark->getOpacity() != 0) continue;
        fillMark(mark, 0.3);
        if (++cntFungalCream == 3) return mainStep6End();
    }
}

void NailFungalInfection::mainStep6End() {
    isToolHeld = false;
    retire(mainTool[6]);
    mainTool[6]->runAction(chain({delay(0.5), moveTo(0.5, offscreen(260, false)), fadeTo(0.1, 0)}));
    for (int i = 1; i <= 3; ++i) fungalCream[i]->runAction(chain({delay(0.6), fadeTo(0.5, 0)}));
    fungalInjury->runAction(chain({delay(0.6), fadeTo(0.5, 0), delay(3),
                                   call([this] { settingPanel->showCompletePopup(); })}));
    hintPicture->setVisible(false);
}
