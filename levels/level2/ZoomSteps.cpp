// The twenty steps of the close-up: steps 1 to 9 on the big toe, ice on the red
// swelling, the two rashes, and steps 12 to 20 repeating 1 to 9 on the second
// toe. Each kind of step is written once; the toe it works on gives it its
// pictures and points. Zoom pictures are children of the zoom layer, the tools
// children of the level, and hits compare their boxes without conversion.
#include "engine/engine.h"
#include "levels/common/Chains.h"
#include "levels/level2/L2_Nail_Injury.h"
#include "levels/level2/Places.h"
#include "overlays/setting_penal.h"

using namespace engine;
using namespace chains;
using namespace level2;

struct L2_Nail_Injury::Toe {
    Picture* liquid;
    const Pictures<4>* drops;
    Picture* nail;
    Picture* skin;
    Picture* cream;
    Picture* injury;
    Picture* newNail;
    Picture* glue;
    Picture* bandage;
    const ToePoints* at;
};

namespace {

constexpr double kDropDelays[] = {0, 0.8, 1.0, 2.8, 3.0};
constexpr int kClaimed = 250;

}  // namespace

L2_Nail_Injury::Toe L2_Nail_Injury::toe(int which) const {
    if (which == 1)
        return {thumbLiquid, &thumbDrop,      thumbNail,       thumbSkin,   zoomCream[1],
                zoomInjury[1], newNail[1],    gluePatch[1],    whiteBandage[1], &kToePoints[0]};
    return {fingerLiquid, &fingerDrop,     fingerNail,      fingerSkin,  zoomCream[2],
            zoomInjury[2], newNail[2],     gluePatch[2],    whiteBandage[2], &kToePoints[1]};
}

int L2_Nail_Injury::toeOfStep() const { return heldToolNo <= 11 ? 1 : 2; }

void L2_Nail_Injury::clear(Picture* target) {
    target->setOpacity(0);
    target->setScale(0);
}

bool L2_Nail_Injury::rubDown(Picture* target) {
    if (target->getOpacity() < 2) {
        clear(target);
        return true;
    }
    target->setOpacity(target->getOpacity() - 1);
    return false;
}

// ---- dropper (steps 1 and 12) ------------------------------------------------------------

void L2_Nail_Injury::dropperMove(Vec2, Vec2) {
    const Toe t = toe(toeOfStep());
    if (!meets(tipMarker, t.liquid) || t.liquid->getOpacity() != 0) return;
    Picture* dropper = zoomTool[heldToolNo];
    t.liquid->setOpacity(1);
    isToolHeld = false;
    busyLock(5);
    for (int i = 1; i <= 4; ++i) dropFalls((*t.drops)[i], kDropDelays[i]);
    const char* pressed = "L2_Injury_RedLiq_2.png";
    const char* released = "L2_Injury_RedLiq_1.png";
    dropper->runAction(chain({moveTo(0.5, design(t.at->dropperAt[0])), squeeze(pressed, released),
                              moveTo(0.5, design(t.at->dropperAt[1])), squeeze(pressed, released),
                              moveTo(0.5, outRight())}));
    if (heldToolNo == 1) tipMarker->runAction(moveTo(0.5, overPlate(364)));
    scheduleOnce<&L2_Nail_Injury::showNextTool>(5);
}

// ---- cotton bud (steps 2 and 13) -----------------------------------------------------------

void L2_Nail_Injury::cottonBudMove(Vec2, Vec2) {
    throttledSound("6.cotton rub.mp3", 0.63);
    const Toe t = toe(toeOfStep());
    Picture* liquid = t.liquid;
    if (!meets(tipMarker, liquid) || liquid->getScale() == 0) return;
    if (liquid->getOpacity() < 250) {
        liquid->setOpacity(liquid->getOpacity() + 2);
        for (int i = 1; i <= 4; ++i) {
            Picture* drop = (*t.drops)[i];
            if (drop->getOpacity() < 3)
                drop->setScale(0);
            else
                drop->setOpacity(drop->getOpacity() - 2);
        }
        return;
    }
    liquid->setOpacity(255);
    burst(liquid->getPosition());
    endStep(zoomTool[heldToolNo], 1, 0.5);
}

// ---- tweezers (steps 3 and 14) ------------------------------------------------------------------

void L2_Nail_Injury::tweezersMove(Vec2, Vec2) {
    const Toe t = toe(toeOfStep());
    Picture* nail = t.nail;
    if (!meets(tipMarker, nail) || nail->getOpacity() != 255) return;
    Picture* tweezers = zoomTool[heldToolNo];
    nail->setOpacity(kClaimed);
    isToolHeld = false;
    playOnce("pluck Nail (1).mp3");
    tweezers->runAction(chain({place(design(t.at->tweezersFrom)), moveTo(1, design(t.at->tweezersTo)), delay(0.5),
                               moveTo(0.5, design(kToolAway))}));
    nail->runAction(chain({moveTo(1, design(kNailOnPlate)), delay(0.5), moveTo(0.5, design(kNailAway))}));
    zoomPlate->runAction(chain({delay(1.5), moveTo(0.5, {kParkX * POSX, zoomPlate->getPositionY()})}));
    busyLock(2);
    scheduleOnce<&L2_Nail_Injury::showNextTool>(2);
}

// ---- antiseptic on the cotton pad, then rubbing with it (steps 4, 11 and 15) ---------------------

void L2_Nail_Injury::cottonPadMove(Vec2 level, Vec2 zoom) {
    if (cottonPad->getOpacity() == 255) return rubWithPad(level, zoom);
    if (meets(tipMarker, cottonPad)) antisepticOnPad(zoomTool[heldToolNo]);
}

void L2_Nail_Injury::antisepticOnPad(Picture* bottle) {
    isToolHeld = false;
    // Until the bottle has shrunk: taken up on its way, it would be put back full
    // size over the pad. The pad, once ready, answers all the same.
    busyLock(1.9);
    bottle->setTexture("NInj_Zoom_Tool3_1.png");
    bottle->runAction(chain({moveTo(0.3, design(kBottleOverPad)), delay(1.1), slideOut(bottle),
                             call([bottle] { bottle->setScale(0); })}));
    greenDrop->runAction(chain({delay(0.3), ScaleTo::create(0.3, POSX, POSY), call([this] { playOnce("5.drop.mp3"); }),
                                moveTo(0.5, design(kGreenDropFall)), call([this] { greenDrop->setScale(0); }),
                                place(design(kGreenDropRest))}));
    // Ready once the drop has soaked in; the step goes on with the pad.
    cottonPad->runAction(chain({delay(1.1), call([this] {
                                    cottonPad->setTexture("NFI_GreenCotton.png");
                                    cottonPad->setOpacity(255);
                                })}));
}

void L2_Nail_Injury::rubWithPad(Vec2 level, Vec2 zoom) {
    // The first pad step follows the level point, the later two the zoom point.
    const Vec2 finger = heldToolNo == 4 ? level : zoom;
    cottonPad->setPosition(finger + Vec2{0, 30 * POSY});
    throttledSound("6.cotton rub.mp3", 0.63);
    if (heldToolNo == 11) {
        for (int i : {2, 3}) {
            Picture* target = rash[i];
            if (!meets(tipMarker, target) || target->getScale() == 0) continue;
            if (!rubDown(target)) continue;
            burst(target->getPosition());
            rashArrow[i]->setScale(0);
            ++rashCount;
        }
        if (rashCount >= 2) padStepEnd();
        return;
    }
    Picture* liquid = heldToolNo == 4 ? thumbLiquid : fingerLiquid;
    if (!meets(tipMarker, liquid) || liquid->getScale() == 0) return;
    const bool cleared = rubDown(liquid);
    // The big toe's first rash goes with its liquid.
    if (heldToolNo == 4) {
        if (cleared) {
            clear(rash[1]);
        } else {
            rash[1]->setOpacity(rash[1]->getOpacity() - 1);
        }
    }
    if (!cleared) return;
    burst(liquid->getPosition());
    padStepEnd();
}

void L2_Nail_Injury::padStepEnd() {
    isToolHeld = false;
    busyLock(1);
    // No longer ready: the ready pad answers even while picking is locked, and
    // taken up on its way out it would be put back on the toe.
    cottonPad->setOpacity(250);
    cottonPad->runAction(
        chain({moveTo(0.5, design(kPadAway)), call([this] { cottonPad->setTexture("NI_Zoom_Cotton.png"); })}));
    resetSndAfter(0.6);
    scheduleOnce<&L2_Nail_Injury::showNextTool>(0.5);
}

// ---- cream (steps 5 and 16) ------------------------------------------------------------------------

void L2_Nail_Injury::creamMove(Vec2, Vec2) {
    const Toe t = toe(toeOfStep());
    if (!meets(tipMarker, t.cream)) return;
    Picture* tube = zoomTool[heldToolNo];
    isToolHeld = false;
    tube->runAction(chain({moveTo(0.3, design(t.at->creamAt[0])), moveTo(1, design(t.at->creamAt[1]))}));
    tube->runAction(chain({delay(1.3), slideOut(tube)}));
    t.cream->runAction(chain({delay(0.3), fadeIn(1), delay(1), fadeOut(0.5)}));
    playOnce("4.cream put.mp3");
    t.injury->runAction(chain({delay(0.5), hide()}));
    busyLock(1.8);  // until the tube is out
    scheduleOnce<&L2_Nail_Injury::showNextTool>(1.8);
}

// ---- new nail (steps 6 and 17) -------------------------------------------------------------------------

void L2_Nail_Injury::newNailMove(Vec2, Vec2 zoom) {
    const Toe t = toe(toeOfStep());
    t.newNail->setPosition(zoom + Vec2{-80, -90});
    if (!meets(t.skin, t.newNail)) return;
    Picture* tool = zoomTool[heldToolNo];
    isToolHeld = false;
    t.newNail->runAction(moveTo(0.3, design(t.at->nailOnToe)));
    playOnce("put new nail.mp3");
    tool->runAction(chain({delay(0.3), moveTo(0.5, design(kToolAway))}));
    zoomPlate->runAction(chain({delay(0.3), moveTo(0.5, {kParkX * POSX, zoomPlate->getPositionY()})}));
    busyLock(1.3);
    scheduleOnce<&L2_Nail_Injury::showNextTool>(1.3);
}

// ---- glue (steps 7 and 18) and rubbing it in (steps 8 and 19) --------------------------------------------

void L2_Nail_Injury::glueMove(Vec2, Vec2) {
    const Toe t = toe(toeOfStep());
    if (!meets(tipMarker, t.skin)) return;
    Picture* tube = zoomTool[heldToolNo];
    const Vec2* w = t.at->glueAt;
    isToolHeld = false;
    tube->setTexture("OV_Surgery5Tool1_2.png");
    tube->runAction(chain({moveTo(0.2, design(w[0])), call([this] { playOnce("4.cream put.mp3"); }),
                           moveTo(0.5, design(w[1])), moveTo(0.5, design(w[2])), moveTo(0.5, design(w[3])),
                           slideOut(tube)}));
    t.glue->runAction(fadeTo(1.5, 255));
    busyLock(2);
    scheduleOnce<&L2_Nail_Injury::showNextTool>(2);
}

void L2_Nail_Injury::glueRubMove(Vec2, Vec2) { rubWithTool(toe(toeOfStep()).glue, "6.cotton rub.mp3", 0.63); }

void L2_Nail_Injury::rubWithTool(Picture* target, const char* sound, double hold) {
    throttledSound(sound, hold);
    Picture* tool = zoomTool[heldToolNo];
    // The tool's own box, not the tip marker, meets the target: the hits depend
    // on the tool picture's size.
    if (!meets(tool, target) || target->getScale() == 0 || !rubDown(target)) return;
    burst(target->getPosition());
    endStep(tool, 1, 0.5);
    resetSndAfter(0.6);
}

// ---- white bandage (steps 9 and 20) ------------------------------------------------------------------------

void L2_Nail_Injury::whiteBandageMove(Vec2, Vec2) {
    Picture* bandage = toe(toeOfStep()).bandage;
    // Hidden until laid, yet its box counts.
    if (!meets(tipMarker, bandage) || bandage->getOpacity() != 255) return;
    Picture* tool = zoomTool[heldToolNo];
    bandage->setOpacity(kClaimed);
    isToolHeld = false;
    busyLock(4);
    tool->runAction(chain({JumpTo::create(0.5, bandage->getPosition(), 10, 1), call([tool] { tool->setScale(0); })}));
    bandage->runAction(chain({delay(0.5), show(), call([this] { playOnce("5.band_aid_in.mp3"); })}));
    burst(bandage->getPosition(), 2.5f);
    if (heldToolNo == 20) return levelEnd();
    scheduleOnce<&L2_Nail_Injury::showNextTool>(2.5);
}

// ---- ice on the red swelling (step 10) --------------------------------------------------------------------------

void L2_Nail_Injury::iceMove(Vec2, Vec2) { rubWithTool(redSwelling, "3_ice rub.mp3", 1.56); }

// ---- level end ------------------------------------------------------------------------------------------------

void L2_Nail_Injury::levelEnd() {
    for (Picture* p : {toeWound, thumbPicture[1], thumbPicture[2], thumbPicture[3], thumbPicture[4], toeMark,
                       fingerPicture[1], fingerPicture[2], fingerPicture[3]})
        p->setScale(0);
    zoomLayer->runAction(chain({delay(2.6), EaseBackIn::create(scaleTo(0.3, 0)), delay(3),
                                call([this] { settingPanel->showCompletePopup(); })}));
}
