// Stages 2 to 5, each in its own zoom layer: the toe nail (cut, pipe, white
// bandage), the first toe's skin (cut, white bandage), the third toe (cut,
// stitches, bandage) and the fourth toe (cream, bandage, white bandage), whose
// end opens the completion popup.
#include <functional>
#include <string>
#include <vector>

#include "levels/common/Chains.h"
#include "levels/level3/Ostrevane.h"
#include "levels/level3/Places.h"
#include "overlays/setting_penal.h"

using namespace engine;
using namespace chains;
using namespace level3;

namespace {

constexpr int kNailCut = 254;
constexpr int kPipePlaced = 253;
constexpr int kSkinCut = 254;

Action* hideAfter(double seconds) { return chain({delay(seconds), hide()}); }

}  // namespace

// The bandage-type steps: the tool lands on the target and vanishes, the target
// shows, and with a second sound it slides off to the right before the layer closes.
void Ostrevane::placeAndShow(Picture* target, double lockSeconds, const char* secondSound,
                             std::function<void()> withSecondSound) {
    const Vec2 off = parkingOf(openView(), heldToolNo);
    target->setOpacity(kDone);
    isToolHeld = false;
    lock(lockSeconds);
    heldTool()->runAction(chain({JumpTo::create(0.5, target->getPosition(), 10, 1), scaleTo(0, 0.0f)}));
    // The 2 s wait stays even where nothing follows it: the picture's chain runs that long.
    std::vector<Action*> steps = {delay(0.5), show(), call([] { playOnce("5.band_aid_in.mp3"); }), delay(2)};
    if (secondSound) {
        steps.push_back(call([second = std::string(secondSound), also = std::move(withSecondSound)] {
            if (also) also();
            playOnce(second.c_str());
        }));
        steps.push_back(moveTo(0.5, off));
    }
    target->runAction(Sequence::create(steps));
}

// ---- stage 2: the toe nail -------------------------------------------------------------------

void Ostrevane::s2CutNail() {
    Picture* nail = stage2.nailPicture;
    if (!hit(nail) || nail->getOpacity() != kReady) return;
    nail->setOpacity(kNailCut);
    throttledSound("nail_cut.mp3", true, 1.3);
    zoomTool[2][1]->runAction(chain({moveTo(0.3, design(520, 582)), moveTo(1, design(520, 443)),
                                     call([nail] { nail->setTexture("OV_Surgery2Nail2.png"); })}));
    burst(nail, 1.3f);
    endStep(1.8, 1.3, 1.8);
}

void Ostrevane::s2Pipe() {
    Picture* nail = stage2.nailPicture;
    // The pipe answers only once the nail has been cut.
    if (!hit(nail) || nail->getOpacity() != kNailCut) return;
    nail->setOpacity(kPipePlaced);
    isToolHeld = false;
    Picture* tool = zoomTool[2][2];
    tool->runAction(chain({moveTo(0.3, design(402, 621)), moveTo(1, design(404, 455))}));
    burst(nail, 3.3f);
    stage2.nailPipe->runAction(chain({delay(1.3), show(), delay(2), call([] { playOnce("pipe.mp3"); }),
                                      moveTo(0.5, parkingOf(2, 2))}));
    nail->runAction(hideAfter(3.3));
    lock(3.3);
    tool->runAction(chain({delay(1.3), scaleTo(0, 0.0f), moveTo(0.5, parkingOf(2, 2))}));
    nextToolAfter(3.8);
}

void Ostrevane::s2WhiteBandage() {
    Picture* bandage = stage2.whiteBandage;
    if (!hit(bandage) || bandage->getOpacity() != kReady) return;
    placeAndShow(bandage, 4, "Plaster bandage.mp3");
    toeNail->setVisible(false);
    arrHintNo = 3;
    scheduleOnce<&Ostrevane::showArrHint>(4.4);
    burst(stage2.nailPicture, 2.5f);
    closeZoomLayer(2, nullptr);
}

// ---- stage 3: the first toe's skin ------------------------------------------------------------

void Ostrevane::s3CutSkin() {
    Picture* flap = stage3.skinFlap;
    if (!hit(flap) || flap->getOpacity() != kReady) return;
    flap->setOpacity(kSkinCut);
    throttledSound("cut.mp3", true, 2.3);
    zoomTool[3][1]->runAction(chain({
        moveTo(0.3, design(372, 591)),
        call([flap] { flap->setLocalZOrder(6); }),  // over the tools while it is cut
        moveTo(0.5, design(391, 547)),
        moveTo(0.5, design(399, 492)),
        moveTo(0.5, design(415, 432)),
        moveTo(0.5, design(464, 342)),
        call([flap] {
            flap->setTexture("OV_Sur3_Skin2.png");
            flap->setLocalZOrder(4);
        }),
    }));
    burst(flap, 2.3f);
    endStep(2.8, 2.3, 2.8);
}

void Ostrevane::s3WhiteBandage() {
    Picture* bandage = stage3.whiteBandage;
    if (!hit(bandage) || bandage->getOpacity() != kReady) return;
    placeAndShow(bandage, 4, "Plaster bandage.mp3");
    fingerInjury[1]->setVisible(false);
    stage3.skinFlap->runAction(hideAfter(0.5));
    arrHintNo = 0;
    scheduleOnce<&Ostrevane::showArrHint>(4.4);
    burst(bandage, 2.5f);
    // Once closed, the foot view is open again: its next tool is the ice cube.
    closeZoomLayer(3, call([this] { showNextTool(); }));
}

// ---- stage 4: the third toe -----------------------------------------------------------------------

void Ostrevane::s4CutSkin() {
    Picture* injury = stage4.injuryPicture;
    if (!hit(injury) || injury->getOpacity() != kReady) return;
    throttledSound("cut.mp3", true, 2.3);
    injury->setOpacity(kDone);
    Picture* cut = stage4.cutPicture;
    zoomTool[4][1]->runAction(chain({moveTo(0.3, design(710, 573)), moveTo(2, design(711, 297)),
                                     call([injury] { injury->setTexture("OV_Sur4_Injury2.png"); }), delay(1),
                                     call([injury, cut] {
                                         injury->setVisible(false);
                                         cut->setVisible(true);
                                     })}));
    burst(injury, 2.3f);
    endStep(2.8, 2.3, 2.8);
}

void Ostrevane::s4Stitches() {
    Bar* stitches = stage4.stitchBar;
    if (!hit(stitches) || stitches->getOpacity() != kReady) return;
    throttledSound("pick-the-Taka.mp3", true, 3.3);
    stitches->setOpacity(kDone);
    zoomTool[4][2]->runAction(chain({moveTo(0.3, design(547, 519)), moveTo(3, design(543, 255))}));
    stitches->runAction(chain({delay(0.3), ProgressTo::create(3, 100)}));
    endStep(3.8, 3.3, 3.8);
}

void Ostrevane::s4Bandage() {
    Picture* bandage = stage4.bandagePicture;
    if (!hit(bandage) || bandage->getOpacity() != kReady) return;
    placeAndShow(bandage, 4, "6.band_aid_out.mp3");
    fingerInjury[3]->setVisible(false);
    stage4.cutPicture->runAction(hideAfter(0.5));
    stage4.stitchBar->runAction(hideAfter(0.5));
    arrHintNo = 5;
    scheduleOnce<&Ostrevane::showArrHint>(4.4);
    burst(bandage, 2.5f);
    closeZoomLayer(4, nullptr);
}

// ---- stage 5: the fourth toe, and the level's end ----------------------------------------------------

void Ostrevane::s5Cream() {
    Picture* cream = stage5.creamPicture;
    if (!hit(stage5.nailPicture) || cream->getOpacity() != 0) return;
    throttledSound("4.cream put.mp3", true, 1.3);
    Picture* tube = zoomTool[5][1];
    tube->setTexture("OV_Surgery5Tool1_2.png");
    tube->runAction(chain({moveTo(0.3, design(569, 447)), moveTo(1, design(564, 522))}));
    cream->runAction(chain({delay(0.3), fadeIn(1)}));
    // Claimed at once, before its fade-in starts: it cannot be applied twice.
    cream->setOpacity(1);
    burst(cream, 1.3f);
    endStep(1.8, 1.3, 1.8);
}

void Ostrevane::s5Bandage() {
    Picture* bandage = stage5.bandagePicture;
    if (!hit(bandage) || bandage->getOpacity() != kReady) return;
    // This bandage stays until the white bandage covers it.
    placeAndShow(bandage, 2.5, nullptr);
    stage5.nailPicture->runAction(hideAfter(0.5));
    stage5.creamPicture->runAction(hideAfter(0.5));
    burst(bandage, 0.5f);
    slideOut(5, 2, 0.5);
    nextToolAfter(1);
}

void Ostrevane::s5WhiteBandage() {
    Picture* bandage = stage5.whiteBandage;
    if (!hit(bandage) || bandage->getOpacity() != kReady) return;
    placeAndShow(bandage, 4, "6.band_aid_out.mp3");
    stage5.bandagePicture->runAction(hideAfter(0.5));
    fingerInjury[4]->setVisible(false);
    burst(bandage, 2.5f);
    hintPicture->setScale(0.0f);
    closeZoomLayer(5, chain({delay(3), call([this] { settingPanel->showCompletePopup(); })}));
}
