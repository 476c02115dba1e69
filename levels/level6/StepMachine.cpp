// Level 6's step machine: what a touch does in each step (the one table of the
// touch dispatch), the pick-up and put-back of the step's tool, the entry of
// each step with its hint picture, and the sounds.
#include <cstdio>

#include "app/globals.h"
#include "bridge/TextToSpeechController.h"
#include "levels/common/Chains.h"
#include "levels/level6/FootTendonRepair.h"
#include "levels/level6/Places.h"
#include "overlays/Hint.h"
#include "overlays/setting_penal.h"

using namespace engine;
using namespace chains;
using namespace level6;

namespace {

using L = FootTendonRepair;

constexpr int kKeepHint = -1;
// The hint picture each step's entry shows (0 hides it). Step 2's is set by the
// tap that starts it; step 7 keeps step 6's.
constexpr int kHintOf[L::kLastStep + 1] = {
    kKeepHint, kKeepHint, kKeepHint, 2, 3, 4, 5, kKeepHint, 6, 0, 7, 8, 9, 10, 12, 13, 15, 16, 17, 18, 0,
};

constexpr double kPutBackSeconds = 0.5;

}  // namespace

// What a touch does, step by step: taps act on touch began; drags pick the
// step's tool, follow the finger in the step's zoom layer and go back to rest.
const L::Step L::kSteps[] = {
    {Began::Nothing, nullptr, nullptr, {}, View::A, nullptr},
    {Began::Tap, &L::tapLeg, nullptr, {}, View::A, nullptr},
    {Began::PickTool, nullptr, &L::penTool, kPenRest, View::A, &L::markIncision},
    {Began::PickTool, nullptr, &L::liquidBottle, kBottleRest, View::A, &L::wetCotton},
    {Began::PickTool, nullptr, &L::cottonPad, kCottonRest, View::A, &L::rubAntiseptic},
    {Began::PickTool, nullptr, &L::cutTool, kCutToolRest, View::A, &L::cutIncision},
    {Began::PickTool, nullptr, &L::leftClamp, kClampRest, View::A, &L::attachClamp},
    {Began::PickTool, nullptr, &L::rightClamp, kClampRest, View::A, &L::attachClamp},
    {Began::Tap, &L::openIncision, nullptr, {}, View::A, nullptr},
    {Began::Tap, &L::openIncision, nullptr, {}, View::A, nullptr},
    {Began::PickNeedle, nullptr, &L::sewingNeedle, kNeedleRest, View::B, &L::threadWire},
    {Began::PickNeedle, nullptr, &L::sewingNeedle, kNeedleRest, View::B, &L::threadWire},
    {Began::PickNeedle, nullptr, &L::sewingNeedle, kNeedleRest, View::B, &L::threadWire},
    {Began::PickTool, nullptr, &L::skinTool, kFootToolRest, View::B, &L::joinMuscle},
    {Began::PickTool, nullptr, &L::drillTool, kFootToolRest, View::B, &L::drillHoles},
    {Began::PickTool, nullptr, &L::sewingTool, kFootToolRest, View::B, &L::fixWireEnds},
    {Began::PickTool, nullptr, &L::screwDriver, kFootToolRest, View::B, &L::setScrews},
    {Began::PickTool, nullptr, &L::stitchTool, kWoundToolRest, View::A, &L::stitchIncision},
    {Began::PickTool, nullptr, &L::creamTool, kWoundToolRest, View::A, &L::applyCream},
    {Began::PickTool, nullptr, &L::bandAid, kBandAidRest, View::A, &L::attachBandAid},
    {Began::Nothing, nullptr, nullptr, {}, View::A, nullptr},
};

// Step 1 has no entry: the build speaks its text.
const L::Entry L::kEntries[] = {
    nullptr,
    nullptr,
    &L::enterMarking,
    &L::enterWetting,
    &L::enterRubbing,
    &L::enterCutting,
    &L::enterLeftClamp,
    &L::enterRightClamp,
    &L::enterFirstOpening,
    &L::enterSecondOpening,
    &L::enterFirstWire,
    &L::enterSecondWire,
    &L::enterThirdWire,
    &L::enterJoining,
    &L::enterDrilling,
    &L::enterFixingWires,
    &L::enterScrewing,
    &L::enterStitching,
    &L::enterCream,
    &L::enterBandAid,
    &L::enterLevelEnd,
};

const L::Step* FootTendonRepair::stepOf(int n) { return n >= 0 && n <= kLastStep ? &kSteps[n] : nullptr; }

// ---- the three handlers ------------------------------------------------------------

void FootTendonRepair::touchBegan(const TouchPoint& touch) {
    if (isExitShow) return;
    const Step* step = stepOf(stepNo);
    if (!step) return;
    switch (step->began) {
        case Began::Nothing: return;
        case Began::Tap: {
            const Handler tap = step->tap;
            (this->*tap)(touch.local);
            return;
        }
        case Began::PickTool:
        case Began::PickNeedle: pickUp(*step, touch.local); return;
    }
}

void FootTendonRepair::pickUp(const Step& step, Vec2 p) {
    Picture* tool = this->*step.tool;
    // The tool's box lies in its zoom layer's space; it is the level's own while
    // the layer is open at scale 1 at the origin.
    const Rect grip = step.began == Began::PickNeedle
                          ? Rect{kNeedleGripX, kNeedleGripY, kNeedleGripWidth, kNeedleGripHeight}
                          : tool->getBoundingBox();
    if (!grip.containsPoint(p) || !idle(tool)) return;
    // The grip holds the touch whether the needle has come in or not, and its
    // drags are converted into zoom layer B: until step 10's entry has opened
    // that layer (it is closed before), the needle stays where it is.
    if (step.began == Began::PickNeedle && zoomLayerB->getScale() != POSAVG) return;
    isToolHeld = true;
    TapSound();
}

void FootTendonRepair::touchMoved(const TouchPoint& touch) {
    if (isExitShow || !isToolHeld) return;
    const Step* step = stepOf(stepNo);
    if (!step || !step->move) return;
    const Layer* view = step->view == View::A ? zoomLayerA : zoomLayerB;
    const Vec2 t = view->convertToNodeSpace(touch.world);
    (this->*step->tool)->setPosition(t);
    const Handler move = step->move;
    (this->*move)(t);
}

void FootTendonRepair::touchEnded(const TouchPoint& touch) {
    if (isExitShow) return;
    const Step* step = stepOf(stepNo);
    if (isToolHeld && step && step->tool)
        (this->*step->tool)->runAction(chain({delay(0), moveTo(kPutBackSeconds, design(step->rest))}));
    isToolHeld = false;
    logTouchPosition(touch.local);
    ++touchEndCount;
}

// ---- step entries ----------------------------------------------------------------------

void FootTendonRepair::endtoolfunc() {
    if (stepNo < 2 || stepNo > kLastStep) return;
    const Entry entry = kEntries[stepNo];
    (this->*entry)();
    if (kHintOf[stepNo] == kKeepHint) return;
    hintNo = kHintOf[stepNo];
    hintFunc();
}

void FootTendonRepair::nextStep(int step, double after) {
    stepNo = step;
    // Keyed by the member: while an entry is still waiting this adds nothing, and
    // the waiting one performs the step current when it fires.
    scheduleOnce<&FootTendonRepair::endtoolfunc>(after);
}

void FootTendonRepair::hintFunc() {
    hintPicture->stopAllActions();
    if (hintNo == 0) {
        hintPicture->runAction(scaleTo(0, 0));
        return;
    }
    hintPicture->runAction(chain({scaleTo(0.25, 0), call([this] {
                                      char file[32];
                                      std::snprintf(file, sizeof file, "FTR_Hint_%d.png", hintNo);
                                      hintPicture->setTexture(file);
                                  }),
                                  scaleTo(0.5, POSAVG)}));
}

void FootTendonRepair::enterMarking() {
    zoomLayerA->runAction(scaleTo(0.5, POSAVG));
    cutMarkLine->runAction(chain({delay(0.5), fadeTo(1, 255)}));
    slideIn(penTool, kPenRest, 1, 1, Ease::BackOut);
    speakAfter(2, 1);
}

void FootTendonRepair::enterWetting() {
    leave(penTool, shifted(kPenRest, -kPark));
    slideIn(cottonPad, kCottonRest, 1, 1, Ease::BackOut);
    slideIn(liquidBottle, kBottleRest, 1, 1, Ease::BackOut);
    speakAfter(3, 1);
}

void FootTendonRepair::enterRubbing() { speakAfter(4, 1); }

void FootTendonRepair::enterCutting() {
    leave(cottonPad, shifted(kPenRest, -kPark));
    for (int i = 1; i <= 10; ++i) cutCheckpoint[i]->setTag(i);
    slideIn(cutTool, kCutToolRest, 1, 1, Ease::BackOut);
    speakAfter(5, 1);
}

void FootTendonRepair::enterLeftClamp() {
    leave(cutTool, shifted(kCutToolRest, kPark));
    slideIn(leftClamp, kClampRest, 1, 1, Ease::BackOut);
    speakAfter(6, 1);
}

void FootTendonRepair::enterRightClamp() {
    slideIn(rightClamp, kClampRest, 1, 1, Ease::BackOut);
    speakAfter(7, 1);
}

void FootTendonRepair::enterFirstOpening() {
    hintOverlay->pressHint(0, design(kOpenHandHint));
    speakAfter(8, 0);
}

// Nothing is spoken: the hand shows the same tap again over the opened leg.
void FootTendonRepair::enterSecondOpening() {
    legPicture->setOpacity(0);
    legCut->setOpacity(255);
    cutMarkLine->setOpacity(0);
    markBar->setOpacity(0);
    woundBar->setOpacity(0);
    liquidMark->setOpacity(0);
    hintOverlay->pressHint(0, design(kOpenHandHint));
}

void FootTendonRepair::enterFirstWire() {
    legCut->setOpacity(0);
    rightClamp->setOpacity(0);
    leftClamp->setOpacity(0);
    zoomLayerB->runAction(chain({delay(1), scaleTo(0.5, POSAVG)}));
    slideIn(sewingNeedle, kNeedleRest, 2, 1, Ease::BackOut);
    needleWire1->setOpacity(255);
    speakAfter(10, 2);
}

void FootTendonRepair::enterNextWire(int k) {
    slideIn(sewingNeedle, kNeedleRest, 1, 1, Ease::BackOut);
    wire(k).onNeedle->setOpacity(255);
    speakAfter(9 + k, 1);
}

void FootTendonRepair::enterJoining() {
    slideIn(skinTool, kFootToolRest, 0.5, 1, Ease::BackOut);
    speakAfter(13, 0.5);
}

void FootTendonRepair::enterDrilling() {
    leave(skinTool, shifted(kFootToolExit, kPark));
    slideIn(drillTool, kFootToolRest, 1, 0.5, Ease::None);
    speakAfter(14, 1);
}

void FootTendonRepair::enterFixingWires() {
    leave(drillTool, shifted(kFootToolExit, kPark));
    slideIn(sewingTool, kFootToolRest, 1, 0.5, Ease::None);
    speakAfter(15, 1);
}

void FootTendonRepair::enterScrewing() {
    leave(sewingTool, shifted(kFootToolExit, kPark));
    for (Picture* screw : {drillScrew1, drillScrew2}) screw->runAction(chain({delay(0.5), fadeTo(0.5, 255)}));
    slideIn(screwDriver, kFootToolRest, 1, 0.5, Ease::None);
    speakAfter(16, 1);
}

// Zoom layer B closes: the leg with its wound shows again.
void FootTendonRepair::enterStitching() {
    legPicture->setOpacity(255);
    woundBar->setOpacity(255);
    leave(screwDriver, shifted(kFootToolExit, kPark));
    zoomLayerB->runAction(chain({delay(1), scaleTo(0.5, 0)}));
    slideIn(stitchTool, kWoundToolRest, 2, 1, Ease::None);
    speakAfter(17, 2);
}

void FootTendonRepair::enterCream() {
    leave(stitchTool, shifted(kWoundToolRest, kPark));
    slideIn(creamTool, kWoundToolRest, 1, 1, Ease::None);
    speakAfter(18, 1);
}

void FootTendonRepair::enterBandAid() {
    leave(creamTool, shifted(kWoundToolRest, kPark));
    slideIn(bandAid, kBandAidRest, 1, 1, Ease::None);
    speakAfter(19, 1);
}

void FootTendonRepair::enterLevelEnd() {
    runAction(chain({delay(1), call([this] { settingPanel->showCompletePopup(); })}));
}

// ---- shared step actions ------------------------------------------------------------------

void FootTendonRepair::speakAfter(int key, double seconds) {
    runAction(chain({delay(seconds), call([this, key] {
                         TextToSpeechController::text_To_Speech(strInstruction[key].c_str(), strVocalLang);
                     })}));
}

void FootTendonRepair::leave(Picture* tool, Vec2 to) { tool->runAction(chain({delay(0), moveTo(1, to)})); }

void FootTendonRepair::slideIn(Picture* tool, Vec2 rest, double after, double seconds, Ease ease) {
    Action* move = moveTo(seconds, design(rest));
    if (ease == Ease::BackOut) move = EaseBackOut::create(move);
    tool->runAction(chain({delay(after), move}));
}

// ---- sounds ------------------------------------------------------------------------------

void FootTendonRepair::play(const char* file) { Director::get().audio().playEffect(file); }

void FootTendonRepair::TapSound() { play("tool_pick_up.mp3"); }

bool FootTendonRepair::idle(const Node* n) { return n->getNumberOfRunningActions() == 0; }

bool FootTendonRepair::meets(const Node* a, const Node* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}
