// The eight steps on the whole foot, one per tool of the tray: yellow pus, spray,
// shower, towel, dropper, cotton bud and cream from the start of the level; the
// ice cube between stages 3 and 4. The tool and the tip marker already follow
// the finger when a handler runs.
#include "levels/common/Chains.h"
#include "levels/level3/Ostrevane.h"
#include "levels/level3/Places.h"

using namespace engine;
using namespace chains;
using namespace level3;

namespace {

constexpr int kDrops = 26;

// A cleared spot is gone for good: a target of scale 0 is never hit again.
void clear(Node* spot) {
    spot->setOpacity(0);
    spot->setScale(0.0f);
}

// A rubbed spot: below `floor` it is cleared, else it fades by `amount`. True when cleared.
bool rub(Node* spot, int amount, int floor) {
    if (spot->getOpacity() < floor) {
        clear(spot);
        return true;
    }
    spot->setOpacity(spot->getOpacity() - amount);
    return false;
}

}  // namespace

// ---- step 1: yellow pus --------------------------------------------------------------

void Ostrevane::footPus() {
    throttledSound("1.Rub tool.mp3", false, 1);
    for (int i = 1; i <= 2; ++i) {
        Picture* pus = yellowPus[i];
        if (!hit(pus) || pus->getScale() == 0) continue;
        if (rub(pus, 2, 3)) {
            ++pusCount;
            burst(pus, 0);
        }
        break;
    }
    if (pusCount == 2) endStep(1, 0, 0.5);
}

// ---- step 2: spray on the brown dirt ---------------------------------------------------

void Ostrevane::footSpray() {
    Picture* spray = footTool[2];
    throttledSound("2.Spray.mp3", false, 0.6);
    if (spray->getNumberOfRunningActions() == 0)
        spray->runAction(chain({call([spray] { spray->setTexture("OV_Tool2_2.png"); }), delay(0.5),
                                call([spray] { spray->setTexture("OV_Tool2.png"); })}));
    tipMarker->setRotation(50);
    for (int i = 1; i <= 4; ++i) {
        Picture* dirt = brownDirt[i];
        if (!hit(dirt) || dirt->getScale() == 0) continue;
        if (dirt->getOpacity() < 3) {
            footArrow[i]->stopAllActions();
            footArrow[i]->setScale(0.0f);
            clear(dirt);
            ++dirtCount;
            burst(dirt, 0);
        } else {
            dirt->setOpacity(dirt->getOpacity() - 2);
        }
        break;
    }
    if (dirtCount != 4) return;
    tipMarker->setScale(0.5f * POSX, 0.5f * POSY);
    tipMarker->setRotation(0);
    endStep(1, 0, 0.5);
}

// ---- step 3: shower on the dirt, revealing the water drops -------------------------------

void Ostrevane::footShower() {
    throttledSound("3_Water.mp3", false, 3.11);
    if (hit(footDirt) && footDirt->getScale() != 0) {
        if (footDirt->getOpacity() < 2) {
            clear(footDirt);
            burst(footDirt, 0);
            isToolHeld = false;
            for (int i = 1; i <= kDrops; ++i)
                if (waterDrop[i]->getOpacity() == 0) waterDrop[i]->setOpacity(255);
            showerParticles->stopSystem();
            lock(1);
            slideOut(kFootView, 3, 0);
            nextToolAfter(0.5);
        } else {
            footDirt->setOpacity(footDirt->getOpacity() - 1);
        }
    }
    for (int i = 1; i <= kDrops; ++i) {
        if (hit(waterDrop[i]) && waterDrop[i]->getOpacity() == 0) {
            waterDrop[i]->setOpacity(255);
            break;
        }
    }
}

// ---- step 4: towel on the drops -----------------------------------------------------------

void Ostrevane::footTowel() {
    throttledSound("4_towel.mp3", false, 0.7);
    for (int i = 1; i <= kDrops; ++i) {
        // A drop's box moves with its cycle and counts while the drop is hidden.
        if (!hit(waterDrop[i]) || waterDrop[i]->getOpacity() == 0) continue;
        waterDrop[i]->setOpacity(0);
        ++dropCount;
        break;
    }
    if (dropCount == kDrops) endStep(1, 0, 0.5);
}

// ---- step 5: one antiseptic drop per peel --------------------------------------------------

void Ostrevane::footDropper() {
    Picture* dropper = footTool[5];
    for (int i = 1; i <= 3; ++i) {
        Picture* drop = antisepticDrop[i];
        if (!hit(skinPeel[i]) || drop->isVisible()) continue;
        isToolHeld = false;
        ++peelCount;
        const Vec2 p{drop->getPositionX() - 69, drop->getPositionY() + 12};
        lock(1);
        dropper->runAction(chain({moveTo(0.3, p), call([dropper] {
                                      dropper->setTexture("OV_Tool5_2.png");
                                      playOnce("5.drop.mp3");
                                  }),
                                  delay(0.2), call([dropper] { dropper->setTexture("OV_Tool5.png"); })}));
        fallingDrop->runAction(
            chain({delay(0.3), place({p.x + 58, p.y + 9}), show(), moveTo(0.3, drop->getPosition()), hide()}));
        drop->runAction(chain({delay(0.6), show()}));
        if (peelCount == 3) {
            peelCount = 0;
            lock(1.6);
            dropper->runAction(chain({delay(0.8), moveTo(0.3, restOf(kFootView, 5)),
                                      moveTo(0.5, parkingOf(kFootView, 5))}));
            nextToolAfter(1.6);
        }
        return;
    }
}

// ---- step 6: cotton bud on the peels ------------------------------------------------------

void Ostrevane::footCotton() {
    throttledSound("6.cotton rub.mp3", false, 0.63);
    for (int i = 1; i <= 3; ++i) {
        Picture* peel = skinPeel[i];
        Picture* drop = antisepticDrop[i];
        if (!hit(peel) || drop->getScale() == 0) continue;
        if (drop->getOpacity() > 2) drop->setOpacity(drop->getOpacity() - 2);
        if (peel->getOpacity() < 181) {
            peel->setOpacity(180);
            drop->setScale(0.0f);
            ++peelCount;
            burst(peel, 0);
        } else {
            peel->setOpacity(peel->getOpacity() - 1);
        }
        break;
    }
    if (peelCount == 3) endStep(1, 0, 0.5);
}

// ---- step 7: cream, one dab per peel; then the tap that opens stage 1 ------------------------

void Ostrevane::footCream() {
    Picture* tube = footTool[7];
    for (int i = 1; i <= 3; ++i) {
        Picture* spot = creamSpot[i];
        if (!hit(skinPeel[i]) || spot->getOpacity() != 0) continue;
        lock(1.2);
        isToolHeld = false;
        const Vec2 q{spot->getPositionX() + 70, spot->getPositionY() + 34};
        tube->setTexture("OV_Tool7_2.png");
        playOnce("4.cream put.mp3");
        tube->runAction(chain({moveTo(0.3, q), moveTo(0.8, {q.x + 33, q.y + 31})}));
        spot->runAction(chain({delay(0.3), fadeIn(0.8)}));
        ++creamCount;
        burst(spot, 1.1f);
        if (creamCount == 3) {
            for (int j = 1; j <= 3; ++j)
                for (Picture* done : {creamSpot[j], skinPeel[j]})
                    done->runAction(chain({delay(1.1), fadeOut(0.5), scaleTo(0, 0.0f)}));
            slideOut(kFootView, 7, 1.1);
            arrHintNo = 1;
            resetSndAfter(1.6);
            scheduleOnce<&Ostrevane::showArrHint>(1.6);
        }
        return;
    }
}

// ---- step 8: ice cube on the second finger; then the tap that opens stage 4 -------------------

void Ostrevane::footIce() {
    throttledSound("3_ice rub.mp3", false, 1.56);
    Picture* finger = fingerInjury[2];
    if (!hit(finger) || finger->getScale() == 0) return;
    if (finger->getOpacity() >= 2) {
        finger->setOpacity(finger->getOpacity() - 1);
        return;
    }
    hideArrHint();
    clear(finger);
    burst(finger, 0);
    isToolHeld = false;
    lock(1);
    slideOut(kFootView, 8, 0);
    arrHintNo = 4;
    resetSndAfter(0.6);
    scheduleOnce<&Ostrevane::showArrHint>(0.6);
}
