// The fourteen steps played in the close-up of the toe, z1 to z14. Zoom step n is
// played with zoom tool n; z3 and z7 first wet a cotton with a dropper, then rub
// with the cotton, which is dragged under the dropper's number.
#include "engine/engine.h"
#include "levels/common/Chains.h"
#include "levels/level1/NailFungalInfection.h"
#include "levels/level1/Places.h"
#include "overlays/Hint.h"

using namespace engine;
using namespace chains;
using namespace level1;

namespace {

// Runs the close-up steps as a chain of drag handlers and action callbacks. On a drag,
// moveZoomTool calls the handler for the held tool number; the handler moves its tool, tests a box
// against the step's targets and uses them up through opacity, scale or a counter. When its goal
// is met it clears isZoomToolHeld, so that further moves and the put-back leave the tool alone,
// and starts the exit actions. The next step begins from a callback of those actions or, for z3
// and z6, straight from the code that ends the step before. Picking needs opacity 255, so opacity
// also decides what can be taken.
void play(const char* file) { Director::get().audio().playEffect(file); }

// How z9 to z14 start: their text, how long their tool waits before it slides in,
// and their hint picture.
struct LateStart {
    int text;
    double lag;
    const char* hint;
};
constexpr int kFirstLateStep = 9;
// Entries stand in step order from z9: step 9 reads index 0 (text 41) and step 14 reads index 5
// (text 46).
constexpr LateStart kLateStarts[] = {
    {41, 0.2, "NFI_Hint11.png"}, {42, 0.2, "NFI_Hint12.png"}, {43, 0.2, "NFI_Hint13.png"},
    {44, 0.3, "NFI_Hint14.png"}, {45, 0.3, "NFI_Hint15.png"}, {46, 0.3, "NFI_Hint22.png"},
};

}  // namespace

// ---- z1: ice on five swellings ------------------------------------------------------------

void NailFungalInfection::z1Move(Vec2 p) {
    Picture* ice = zoomTool[1];
    ice->setPosition(p);
    placeProbe(zoomTipMarker, ice, {27, 8});
    for (int i = 1; i <= 5; ++i) {
        Picture* swell = zoomSwell[i];
        // A cleared swelling has opacity 0 and is skipped, so it can't be counted twice. The break
        // below lets one move work on a single swelling even when the marker touches two.
        if (!meets(zoomTipMarker, swell) || swell->getOpacity() == 0) continue;
        throttledSound("NFI_ice rub.mp3", false, 0.3);
        // The floor is one more than the amount, so the subtraction can't go below 0. From 255,
        // 127 moves lead down to 1, and the 128th finds 1 < 3 and clears the swelling.
        if (rub(swell, 2, 3)) {
            zoomRoundHint[i]->setScale(0.0f);
            zoomRoundHint[i]->setPosition(kFarAway);
            burst(swell->getPosition(), 0);
            ++cntSwell;
        }
        break;
    }
    if (cntSwell != 5) return;
    hintPicture->setVisible(false);
    // With the hold ended, lifting the finger skips func_ToolEnd, whose move back to the rest
    // place would otherwise run against the slide out below.
    isZoomToolHeld = false;
    ice->runAction(chain({moveTo(0.5, offscreen(186)), fadeTo(0.5, 0), delay(0.4), call([this] { z2Start(); })}));
}

// The tool can be taken only after about 1 s: the pick wants it idle and at opacity 255, which
// means after the 0.5 s slide and the 0.5 s fade.
void NailFungalInfection::startFadedZoomStep(int step, int text, const char* hint, double hintAfter) {
    speak(text);
    zoomTool[step]->runAction(chain({moveTo(0.5, design(kZoomRest[step])), fadeTo(0.5, 255)}));
    showHint(hint, hintAfter);
}

// ---- z2: cream on three injuries -----------------------------------------------------------

void NailFungalInfection::z2Start() {
    startFadedZoomStep(2, 32, "NFI_Hint4.png", 0.3);
}

void NailFungalInfection::z2Move(Vec2 p) {
    Picture* tube = zoomTool[2];
    tube->setPosition(p);
    placeProbe(zoomTipMarker, tube, {35, 360});
    for (int i = 1; i <= 3; ++i) {
        Picture* mark = zoomCream[i];
        // Opacity 0 marks an injury that has no cream yet. fillMark raises it at once, so later
        // moves over the same injury pass on and the counter reaches 3 only with three different
        // marks.
        if (!meets(zoomTipMarker, zoomInjury[i]) || mark->getOpacity() != 0) continue;
        fillMark(mark, 0.5);
        ++cntZoomCream;
        break;
    }
    if (cntZoomCream != 3) return;
    hintPicture->setVisible(false);
    isZoomToolHeld = false;
    tube->runAction(chain({delay(0.7), moveTo(1, offscreen(235, false)), fadeTo(0.1, 0)}));
    for (int i = 1; i <= 3; ++i) {
        // The last cream takes 0.5 s to fade in; waiting 1 s lets it be seen in full before cream
        // and injury fade out together.
        zoomCream[i]->runAction(chain({delay(1), fadeTo(0.5, 0)}));
        zoomInjury[i]->runAction(chain({delay(1), fadeTo(0.5, 0)}));
    }
    // z3 has no start method: its dropper slides in from here while the tube is still leaving. It
    // arrives after 0.8 + 0.5 = 1.3 s, just when the cotton has faded in and the hand hint and
    // text 33 follow.
    zoomTool[3]->runAction(chain({delay(0.8), moveTo(0.5, design(kZoomRest[3]))}));
    cotton->runAction(chain({delay(0.8), fadeTo(0.5, 255), call([this] {
                                 hintOverlay->OneWayHint(1.1f, design(kZoomRest[3]),
                                                         design(kDropperPlace));
                                 speak(33);
                             })}));
}

// ---- z3: a drop on the cotton, then the cotton on the injury ----------------------------------

// Once used the dropper is at scale 0, so this fails in the cotton phase.
bool NailFungalInfection::dropperOverCotton(Picture* dropper, const Picture* target, Picture* drop) {
    if (!meets(dropper, target) || dropper->getScale() != 1.0f) return false;
    isZoomToolHeld = false;
    // No action runs on the dropper while its drop falls, so idleness would not stop a pick. 254
    // does, because the pick asks for exactly 255.
    dropper->setOpacity(254);
    dropper->setTexture("NFI_Zoom_Tool3_1.png");
    dropper->setPosition(design(kDropperPlace));
    drop->stopAllActions();
    return true;
}

void NailFungalInfection::z3Move(Vec2 p) {
    Picture* dropper = zoomTool[3];
    dropper->setPosition(p);
    if (dropperOverCotton(dropper, cottonTarget, greenDrop)) {
        // Growing and falling take 0.3 + 0.5 + 1 = 1.8 s. The cotton changes its picture at the
        // landing, before z3DropFallen opens the cotton phase.
        greenDrop->runAction(chain({delay(0.3), scaleTo(0.5, 1), call([] { play("NFI_drop.mp3"); }),
                                    moveTo(1, design(kGreenDropLanding)),
                                    call([this] { cotton->setTexture("NFI_GreenCotton.png"); }), hide(),
                                    call([this] { z3DropFallen(); })}));
        return;
    }
    // Until the drop has fallen, a drag moves the dropper alone. Afterwards the same handler drags
    // the cotton, and the dropper moves along unseen at scale 0.
    if (!isCottonReady || cotton->getOpacity() != 255) return;
    cotton->setPosition(p);
    if (!meets(cotton, cottonInjury)) return;
    throttledSound("NFI_cotton rub.mp3", false, 0.3);
    if (!rub(cottonInjury, 5, 6)) return;
    hintPicture->setVisible(false);
    cottonInjury->setPosition(kFarAway);
    // The burst needs a fixed point, because the injury has just been moved to kFarAway.
    burst(design(603, 418), 0.2f);
    isZoomToolHeld = false;
    // Its dropper may be idle long before: only this keeps the leaving cotton from a pick.
    retire(cotton);
    cotton->runAction(chain({delay(0.2), moveTo(0.5, offscreen(234)), fadeTo(0.5, 0), delay(0.4),
                             call([this] { z4Start(); })}));
}

// Turns the step over from dropper to cotton. heldZoomToolNo still says 3, and isCottonReady makes
// both the pick and the put-back for that number use the cotton.
void NailFungalInfection::z3DropFallen() {
    Picture* dropper = zoomTool[3];
    dropper->setTexture("NFI_Zoom_Tool3.png");
    // The pick gives out the cotton only when the dropper is idle, so this chain holds it back for
    // 0.7 + 1 + 0.5 + 0.5 = 2.7 s. By then the scale is 0 and dropperOverCotton can't start a
    // second drop.
    dropper->runAction(chain({delay(0.7), moveTo(1, offscreen(234)), fadeTo(0.5, 0), scaleTo(0.5, 0)}));
    cotton->runAction(chain({delay(1.3), fadeTo(0.2, 255)}));
    showHint("NFI_Hint5.png", 1);
    isCottonReady = true;
    speak(34);
}

// ---- z4: the rubbing tool on three rashes ----------------------------------------------------

void NailFungalInfection::z4Start() {
    startFadedZoomStep(4, 35, "NFI_Hint6.png", 0.5);
}

void NailFungalInfection::z4Move(Vec2 p) {
    Picture* tool = zoomTool[4];
    tool->setPosition(p);
    placeProbe(zoomTipMarker, tool, {32, 5});
    for (int i = 1; i <= 3; ++i) {
        Picture* target = rash[i];
        if (!meets(zoomTipMarker, target) || target->getOpacity() <= 0) continue;
        throttledSound("NFI_rubbing_Tool.mp3", true, 1.12);
        if (rub(target, 2, 3)) {
            burst(target->getPosition(), 0);
            ++cntRash;
        }
        break;
    }
    if (cntRash != 3) return;
    isZoomToolHeld = false;
    hintPicture->setVisible(false);
    // z5 starts when this chain is through, 0.5 + 0.3 + 1 + 0.5 + 0.4 = 2.7 s after the last rash
    // is cleared.
    tool->runAction(chain({fadeTo(0.5, 254), delay(0.3), moveTo(1, offscreen(260)), fadeTo(0.5, 0), delay(0.4),
                           call([this] { z5Start(); })}));
}

// ---- z5: three drops of liquid ------------------------------------------------------------------

void NailFungalInfection::z5Start() {
    startFadedZoomStep(5, 36, "NFI_Hint7.png", 0.5);
}

void NailFungalInfection::z5Move(Vec2 p) {
    Picture* dropper = zoomTool[5];
    dropper->setPosition(p);
    placeProbe(zoomTipMarker, dropper, {51, 3});
    for (int i = 1; i <= 3; ++i) {
        if (!meets(zoomTipMarker, blueDropTarget[i]) || blueDropTarget[i]->getOpacity() != 255) continue;
        // z5DropFallen takes no argument and runs about 1.1 s later; it reads from here which dot
        // to clear.
        blueDropNo = i;
        // Ending the hold also means that no put-back runs when the finger is lifted, which is
        // what leaves the dropper at the dot.
        isZoomToolHeld = false;
        // The dropper stays where it dropped: the player takes it from there to the next dot.
        dropper->setPosition(design(kBlueDropPlace[i]));
        dropper->setTexture("NFI_Zoom_Tool_5_Use.png");
        zoomBlueDrop[i]->stopAllActions();
        zoomBlueDrop[i]->runAction(chain({delay(0.1), scaleTo(0.5, 1), call([] { play("NFI_drop.mp3"); }),
                                          moveBy(0.5, {0, -20}), call([this] { z5DropFallen(); })}));
    }
}

void NailFungalInfection::z5DropFallen() {
    Picture* dropper = zoomTool[5];
    dropper->setTexture("NFI_Zoom_Tool5.png");
    blueDropTarget[blueDropNo]->setOpacity(0);
    blueDropTarget[blueDropNo]->setScale(0.0f);
    // The first two drops stop here, with the dropper's normal picture restored for the next dot.
    // The third closes the step and brings in the tool, text and hint of z6, which has no start
    // method.
    if (++cntBlueDrop != 3) return;
    hintPicture->setVisible(false);
    dropper->runAction(chain({moveTo(0.5, offscreen(260, false)), fadeTo(0.2, 0)}));
    for (int i = 1; i <= 3; ++i) zoomBlueDrop[i]->runAction(chain({delay(0.5), fadeTo(0.5, 0)}));
    rashPatch->runAction(chain({delay(0.5), fadeOut(0.9)}));
    speak(37);
    zoomTool[6]->runAction(chain({delay(0.2), moveTo(0.5, design(kZoomRest[6]))}));
    showHint("NFI_Hint8.png", 0.7);
}

// ---- z6: pull out the infected nail -----------------------------------------------------------

void NailFungalInfection::z6Move(Vec2 p) {
    Picture* puller = zoomTool[6];
    puller->setPosition(p);
    placeProbe(zoomTipMarker, puller, {36, 220});
    // The pulled nail follows the tip before it is shown, so it appears right at the puller when
    // the green nail is touched.
    pulledNail->setPosition(zoomTipMarker->getPosition());
    if (!meets(zoomTipMarker, greenNail)) return;
    stopAllAndPlay("NFI_put new nail.mp3");
    hintPicture->setVisible(false);
    isZoomToolHeld = false;
    greenNail->setVisible(false);
    greenNail->setScale(0.0f);
    pulledNail->setVisible(true);
    puller->runAction(chain({delay(0.5), moveTo(0.5, offscreen(216))}));
    greenNail->runAction(chain({delay(0.5), moveTo(0.5, offscreen(216))}));
    // Delay and slide match the puller's, so the nail leaves together with it. z7 hangs on this
    // chain and starts after 1 s.
    pulledNail->runAction(chain({delay(0.5), moveTo(0.5, offscreen(216)), call([this] { z7Start(); })}));
}

// ---- z7: a drop on the second cotton, then the cotton on the red nail ----------------------------

void NailFungalInfection::z7Start() {
    speak(38);
    zoomTool[7]->runAction(chain({delay(0.2), moveTo(0.5, design(kZoomRest[7]))}));
    // The hint picture stays hidden until the drop has fallen.
    cotton2->runAction(chain({delay(0.5), show(), fadeTo(0.2, 255)}));
}

void NailFungalInfection::z7Move(Vec2 p) {
    Picture* dropper = zoomTool[7];
    dropper->setPosition(p);
    if (dropperOverCotton(dropper, cottonTarget2, greenDrop2)) {
        // Quicker than in z3: scaleTo with 0 seconds gives the drop its full size at once, and it
        // lands after 0.1 + 0.5 = 0.6 s.
        greenDrop2->runAction(chain({delay(0.1), call([] { play("NFI_drop.mp3"); }), show(), scaleTo(0, 1),
                                     moveTo(0.5, design(kGreenDropLanding)),
                                     call([this] { cotton2->setTexture("NFI_GreenCotton.png"); }), hide(),
                                     call([this] { z7DropFallen(); })}));
        return;
    }
    if (!isCotton2Ready || cotton2->getOpacity() != 255) return;
    cotton2->setPosition(p);
    if (!meets(cotton2, redNail)) return;
    throttledSound("NFI_cotton rub.mp3", false, 0.3);
    if (!rub(redNail, 2, 3)) return;
    burst(design(365, 535), 0);
    redNail->setPosition(kFarAway);
    isZoomToolHeld = false;
    // No retire is needed here: the pick asks whether cotton2 itself is idle, and this chain keeps
    // it busy until its opacity is 0. For the z3 cotton the pick asks about the dropper instead.
    cotton2->runAction(chain({moveTo(0.5, offscreen(234)), fadeTo(0.5, 0), delay(0.4), call([this] { z8Start(); })}));
}

void NailFungalInfection::z7DropFallen() {
    showHint("NFI_Hint9.png", 0.7);
    Picture* dropper = zoomTool[7];
    dropper->setTexture("NFI_Zoom_Tool3.png");
    dropper->runAction(chain({delay(0.5), moveTo(0.5, offscreen(234)), fadeTo(0.5, 0), scaleTo(0.5, 0)}));
    cotton2->runAction(chain({delay(1.3), fadeTo(0.2, 255), call([this] { speak(39); })}));
    // The flag is set at once, but the pick also wants cotton2 idle, so it can't be taken before
    // the chain above ends, after 1.3 + 0.2 = 1.5 s.
    isCotton2Ready = true;
}

// ---- z8: nail cream in one automatic stroke ----------------------------------------------------

void NailFungalInfection::z8Start() {
    speak(40);
    showHint("NFI_Hint10.png", 0.7);
    zoomTool[8]->runAction(moveTo(0.5, design(kZoomRest[8])));
}

void NailFungalInfection::z8Move(Vec2 p) {
    Picture* tube = zoomTool[8];
    tube->setPosition(p);
    placeProbe(zoomTipMarker, tube, {192, 194});
    if (!meets(zoomTipMarker, creamTarget)) return;
    isZoomToolHeld = false;
    tube->setOpacity(254);
    tube->stopAllActions();
    // The three strokes of 1 s each match the 3 s fade of nailCream below, so the cream is full
    // when the tube is done; change the two together. z9 starts after 3 + 0.3 + 0.5 + 0.1 = 3.9 s.
    tube->runAction(chain({place(design(319, 645)), call([] { play("NFI_cream put.mp3"); }),
                           moveTo(1, design(320, 598)), moveTo(1, design(230, 597)), moveTo(1, design(233, 646)),
                           delay(0.3), call([this] { burst(design(358, 543), 0.1f); }),
                           moveTo(0.5, offscreen(230)), fadeTo(0.1, 0), call([this] { startLateZoomStep(9); })}));
    nailCream->runAction(fadeIn(3));
}

// ---- the start of z9 to z14 -------------------------------------------------------------------

void NailFungalInfection::startLateZoomStep(int step) {
    const LateStart& start = kLateStarts[step - kFirstLateStep];
    speak(start.text);
    const Vec2 rest = kZoomRest[step];
    zoomTool[step]->runAction(chain({delay(start.lag), moveTo(0.5, design(rest))}));
    showHint(start.hint, 0.7);
}

// ---- z9: set the new nail -------------------------------------------------------------------------

void NailFungalInfection::z9Move(Vec2 p) {
    Picture* tool = zoomTool[9];
    tool->setPosition(p);
    placeProbe(zoomTipMarker, tool, {36, 220});
    // meets compares boxes and not visibility, so newNail can serve as the target while it is
    // still hidden.
    if (!meets(zoomTipMarker, newNail)) return;
    isZoomToolHeld = false;
    // Hiding the tool hides the nail it carries; the nail on the toe shows instead.
    tool->runAction(chain({delay(0.1), hide(), call([this] {
                               hintPicture->setVisible(false);
                               burst(newNail->getPosition(), 0.1f);
                           }),
                           moveTo(0.4, offscreen(216)), call([this] { startLateZoomStep(10); })}));
    // The tool is hidden after 0.1 s and this nail shown after 0.2 s, so the carried nail and the
    // set one are not seen at the same time.
    newNail->runAction(chain({delay(0.2), show()}));
}

// ---- z10 to z12 and z14: one target rubbed with the tool's own box ---------------------------------

bool NailFungalInfection::rubWithOwnBox(int tool, Picture* target, int amount, int floor, const char* sound) {
    if (!meets(zoomTool[tool], target)) return false;
    throttledSound(sound, false, 0.3);
    if (!rub(target, amount, floor)) return false;
    // Only the move that clears the target gets this far, and ending the hold stops further moves,
    // so the callers run their ending once.
    isZoomToolHeld = false;
    // rub shrinks the target to nothing but leaves its position, so the burst still finds the
    // right place.
    burst(target->getPosition(), 0.3f);
    return true;
}

// The running chain keeps the tool from a pick during the wait and the slide, and opacity 0 does
// so afterwards. The callback runs last, after 0.2 + 0.5 + 0.2 = 0.9 s.
void NailFungalInfection::zoomToolLeaves(int tool, float y, std::function<void()> then) {
    zoomTool[tool]->runAction(
        chain({delay(0.2), moveTo(0.5, offscreen(y)), fadeTo(0.2, 0), call(std::move(then))}));
}

void NailFungalInfection::z10Move(Vec2 p) {
    zoomTool[10]->setPosition(p);
    // The target is the cream that z8 faded in, rubbed off again here.
    if (!rubWithOwnBox(10, nailCream, 2, 3, "NFI_cotton rub.mp3")) return;
    hintPicture->setVisible(false);
    zoomToolLeaves(10, 222, [this] { startLateZoomStep(11); });
}

void NailFungalInfection::z11Move(Vec2 p) {
    zoomTool[11]->setPosition(p);
    // Steps of 5 with floor 6 are quicker than z10's: from 255, 50 moves lead to 5 and the 51st
    // clears the target, against 128 moves with steps of 2.
    if (!rubWithOwnBox(11, injuredNail, 5, 6, "NFI_rub_green tool.mp3")) return;
    hintPicture->setVisible(false);
    zoomToolLeaves(11, 222, [this] { startLateZoomStep(12); });
}

void NailFungalInfection::z12Move(Vec2 p) {
    zoomTool[12]->setPosition(p);
    if (!rubWithOwnBox(12, toolNail, 2, 3, "NFI_rub_green tool.mp3")) return;
    hintPicture->setVisible(false);
    zoomToolLeaves(12, 260, [this] { startLateZoomStep(13); });
}

// ---- z13: fungal cream on one spot -----------------------------------------------------------------

void NailFungalInfection::z13Move(Vec2 p) {
    Picture* tube = zoomTool[13];
    tube->setPosition(p);
    placeProbe(zoomTipMarker, tube, {35, 360});
    // A fill mark: once claimed (opacity 1 and fading in) it takes no second hit.
    if (!meets(zoomTipMarker, fungalSpot) || fungalSpot->getOpacity() != 0) return;
    stopAllAndPlay("NFI_cream put.mp3");
    isZoomToolHeld = false;
    // The tube waits idle while the spot fills, before its slide starts.
    retire(tube);
    hintPicture->setVisible(false);
    fungalSpot->setOpacity(1);
    burst(fungalSpot->getPosition(), 0.5f);
    // The tube's slide starts from the end of the spot's fade, so z14 begins 0.3 + 0.5 = 0.8 s
    // after the hit.
    fungalSpot->runAction(chain({fadeIn(0.3), call([this, tube] {
                                     tube->runAction(chain({moveTo(0.5, offscreen(260)),
                                                            call([this] { startLateZoomStep(14); })}));
                                 })}));
}

// ---- z14: the cotton on the red finger, then back to the leg ----------------------------------------

void NailFungalInfection::z14Move(Vec2 p) {
    zoomTool[14]->setPosition(p);
    // The cream spot fades while the finger is rubbed: a fresh fade on every rubbing move.
    if (meets(zoomTool[14], redFinger)) fungalSpot->runAction(fadeOut(1));
    if (!rubWithOwnBox(14, redFinger, 2, 3, "NFI_rub_green tool.mp3")) return;
    // The way out takes 0.9 s and the timer 1.5 s, so the zoom view closes about 2.4 s after the
    // finger is cleared.
    zoomToolLeaves(14, 222, [this] { scheduleOnce<&NailFungalInfection::Func_ZoomLayerComplete>(1.5); });
}
