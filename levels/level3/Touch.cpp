// Level 3's machinery shared by every step: the step start, picking a tool up,
// the injury taps that open the zoom layers, the frame of the move handling,
// the put-back, the busy lock, the sound throttle and the hint arrow.
#include <cstdio>
#include <vector>

#include "app/globals.h"
#include "bridge/TextToSpeechController.h"
#include "levels/common/Chains.h"
#include "levels/common/Picking.h"
#include "levels/level3/Ostrevane.h"
#include "levels/level3/Places.h"
#include "overlays/Particle.h"

using namespace engine;
using namespace chains;
using namespace level3;

namespace {

// The injury a tap opens, by `arrHintNo`: its zoom layer is the same number.
constexpr int kTapTargets = 5;

// The hint picture of each view, filled with the tool number.
constexpr const char* kHintFiles[] = {
    "OV_Hint%d.png",      "OV_Sur1_Hint%d.png", "OV_Sur2_Hint%d.png",
    "OV_Sur3_Hint%d.png", "OV_Sur4_Hint%d.png", "OV_Sur5_Hint%d.png",
};

constexpr double kSlideSeconds = 0.5;
constexpr double kPutBackLock = 0.5;

}  // namespace

// A number that names no tool of the view is ignored, never used as an index.
const Ostrevane::Step* Ostrevane::stepOf(int view, int n) {
    using Level = Ostrevane;
    constexpr Vec2 kHalf{0.5f, 0.5f}, kThird{0.3f, 0.3f};
    // Per view, by tool number: tip marker scale, tip offset, tool offset, handling.
    // [0] of every view stands for no tool.
    static const Step kFootSteps[] = {
        {},
        {kHalf, {0, 100}, {0, 0}, &Level::footPus},
        {{1, 0.5f}, {60, 0}, {0, 0}, &Level::footSpray},
        {kHalf, {-80, 100}, {-20, 0}, &Level::footShower},
        {kHalf, {0, 0}, {0, 0}, &Level::footTowel},
        {kThird, {60, 30}, {0, 0}, &Level::footDropper},
        {kHalf, {-60, 20}, {-40, 20}, &Level::footCotton},
        {kHalf, {-110, -10}, {-40, 20}, &Level::footCream},
        {kHalf, {0, 0}, {0, 30}, &Level::footIce},
    };
    static const Step kStage1Steps[] = {
        {},
        {kHalf, {-90, -90}, {0, 0}, &Level::s1Line},
        {kHalf, {-160, -90}, {0, 0}, &Level::s1Cut},
        {kHalf, {0, -130}, {0, 0}, &Level::s1Open},
        {kHalf, {-160, -90}, {0, 0}, &Level::s1CutAgain},
        {kHalf, {0, -130}, {0, 0}, &Level::s1OpenMore},
        {kThird, {180, 0}, {70, 0}, &Level::s1Pluck},
        {kHalf, {200, 0}, {70, 0}, &Level::s1RaiseShade},
        {kHalf, {-180, 0}, {0, 0}, &Level::s1LowerShade},
        {kThird, {-20, -30}, {0, 0}, &Level::s1Stitches},
        {kThird, {0, 0}, {0, 0}, &Level::s1Bandage},
    };
    static const Step kStage2Steps[] = {
        {},
        {kHalf, {-110, -60}, {0, 0}, &Level::s2CutNail},
        {kHalf, {0, 0}, {0, 0}, &Level::s2Pipe},
        {kHalf, {0, 0}, {0, 0}, &Level::s2WhiteBandage},
    };
    static const Step kStage3Steps[] = {
        {},
        {kHalf, {150, 0}, {0, 0}, &Level::s3CutSkin},
        {kHalf, {0, 0}, {0, 0}, &Level::s3WhiteBandage},
    };
    static const Step kStage4Steps[] = {
        {},
        {kHalf, {-160, -90}, {0, 0}, &Level::s4CutSkin},
        {kThird, {-20, -30}, {0, 0}, &Level::s4Stitches},
        {kHalf, {0, 0}, {0, 0}, &Level::s4Bandage},
    };
    static const Step kStage5Steps[] = {
        {},
        {kHalf, {-140, -50}, {-40, 20}, &Level::s5Cream},
        {kHalf, {0, 0}, {0, 20}, &Level::s5Bandage},
        {kHalf, {0, 0}, {0, 0}, &Level::s5WhiteBandage},
    };
    static const Step* const kSteps[] = {kFootSteps, kStage1Steps, kStage2Steps,
                                         kStage3Steps, kStage4Steps, kStage5Steps};

    if (view < 0 || view > kStages || n < 1 || n > kToolsOf[view]) return nullptr;
    return &kSteps[view][n];
}

// ---- step start ----------------------------------------------------------------------

void Ostrevane::showNextTool() {
    resetSnd();
    const int view = openView();
    const int n = toolNoOf(view) + 1;
    // Past the view's last tool there is nothing to start.
    if (n > kToolsOf[view]) return;
    toolNoOf(view) = n;
    char file[40];
    std::snprintf(file, sizeof file, kHintFiles[view], n);
    hintPicture->setTexture(file);
    const int text = 20 * view + n;
    toolOf(view, n)->runAction(chain({moveTo(kSlideSeconds, restOf(view, n)), call([this, text] { speak(text); })}));

    if (view == 1 && n == 1) stageArrow->setVisible(true);
    if (view == kFootView && n == 2)
        for (int i = 1; i <= 4; ++i) footArrow[i]->setVisible(true);
    if (view == kFootView && n == 8) {
        // The arrow points at the finger to rub; `arrHintNo` stays 0 so the ice can be picked.
        pointArrowAt(design(kArrowSpot[kIceArrowSpot]));
    }
}

void Ostrevane::nextToolAfter(double seconds) { scheduleOnce<&Ostrevane::showNextTool>(seconds); }

// ---- hint arrow ----------------------------------------------------------------------

void Ostrevane::showArrHint() {
    if (arrHintNo < 1 || arrHintNo > kTapTargets) return;
    pointArrowAt(design(kArrowSpot[arrHintNo]));
}

void Ostrevane::pointArrowAt(Vec2 spot) {
    hintArrow->stopAllActions();
    hintArrow->setPosition(spot);
    hintArrow->setVisible(true);
    hintArrow->runAction(RepeatForever::create(chain({moveTo(1, {spot.x - 40 * POSX, spot.y}), moveTo(1, spot)})));
}

void Ostrevane::hideArrHint() {
    arrHintNo = 0;
    hintArrow->stopAllActions();
    hintArrow->setVisible(false);
}

// ---- the three handlers --------------------------------------------------------------

void Ostrevane::touchBegan(const TouchPoint& touch) {
    if (isExitShow) return;
    const int view = openView();
    if (view != kFootView || arrHintNo == 0)
        pickTool(view, touch.local);
    else
        tapInjury(touch.local);
}

void Ostrevane::touchMoved(const TouchPoint& touch) {
    if (isExitShow || !isToolHeld) return;
    const int view = openView();
    const Step* step = stepOf(view, heldToolNo);
    if (!step) return;
    const Vec2 p = touch.local;
    tipMarker->setScale(step->tipScale.x * POSX, step->tipScale.y * POSY);
    tipMarker->setPosition(p.x + step->tipOffset.x * POSX, p.y + step->tipOffset.y * POSY);
    toolOf(view, heldToolNo)->setPosition(p.x + step->toolOffset.x * POSX, p.y + step->toolOffset.y * POSY);
    // Copied out first, as level 1 does: a sanitizer build misreads a table slot
    // indexed inside the call expression.
    const Move move = step->move;
    (this->*move)();
}

void Ostrevane::touchEnded(const TouchPoint& touch) {
    if (isExitShow) return;
    logTouchPosition(touch.local);
    ++touchEndCount;
    if (isToolHeld) {
        resetSnd();
        putBack();
    }
}

// ---- pick-up and put-back ------------------------------------------------------------

void Ostrevane::pickTool(int view, Vec2 p) {
    for (int n = 1; n <= kToolsOf[view]; ++n) {
        Picture* tool = toolOf(view, n);
        // A bandage-type tool stays shrunk where it landed while its layer is
        // still open, after the step's lock has ended.
        if (!picking::canTake(tool, p) || busy()) continue;
        tapSound();
        heldToolNo = n;
        isToolHeld = true;
        pickPos = tool->getPosition();
        if (view == kFootView && n == 3) showerParticles->resetSystem();
        return;
    }
}

void Ostrevane::tapInjury(Vec2 p) {
    const int k = arrHintNo;
    if (k < 1 || k > kTapTargets) return;
    Picture* const targets[] = {nullptr, toeInjury, toeNail, fingerInjury[1], fingerInjury[3], fingerInjury[4]};
    if (!targets[k]->getBoundingBox().containsPoint(p)) return;
    tapSound();
    hideArrHint();
    openZoomLayer(k);
}

void Ostrevane::openZoomLayer(int k) {
    zoomLayer[k]->runAction(
        chain({EaseBackOut::create(scaleTo(0.3, 1.0f)), call([this] { showNextTool(); })}));
}

void Ostrevane::closeZoomLayer(int k, Action* then) {
    std::vector<Action*> steps = {delay(4), EaseBackIn::create(scaleTo(0.3, 0.0f))};
    if (then) steps.push_back(then);
    zoomLayer[k]->runAction(Sequence::create(steps));
}

void Ostrevane::putBack() {
    const int view = openView();
    // The number may name no tool of this view (the view changed under the
    // finger): nothing goes back, yet the drag is over all the same.
    if (Picture* tool = toolOf(view, heldToolNo)) {
        if (view == kFootView) showerParticles->stopSystem();
        tool->stopAllActions();
        lock(kPutBackLock);
        if (view == kFootView) {
            char file[24];
            std::snprintf(file, sizeof file, "OV_Tool%d.png", heldToolNo);
            tool->setTexture(file);
        }
        tool->runAction(moveTo(kSlideSeconds, pickPos));
    }
    heldToolNo = 0;
    isToolHeld = false;
}

Picture* Ostrevane::heldTool() const { return toolOf(openView(), heldToolNo); }

// ---- shared step actions ---------------------------------------------------------------

bool Ostrevane::hit(const Node* target) const {
    return tipMarker->getBoundingBox().intersectsRect(target->getBoundingBox());
}

bool Ostrevane::busy() const { return bgPicture->getNumberOfRunningActions() > 0; }

// Locks beside an older lock: picking stays blocked until the last one ends.
void Ostrevane::lock(double seconds) { bgPicture->runAction(delay(seconds)); }

void Ostrevane::slideOut(int view, int n, double after) {
    Picture* tool = toolOf(view, n);
    if (!tool) return;
    if (after > 0)
        tool->runAction(chain({delay(after), moveTo(kSlideSeconds, parkingOf(view, n))}));
    else
        tool->runAction(moveTo(kSlideSeconds, parkingOf(view, n)));
}

void Ostrevane::endStep(double lockSeconds, double slideAfter, double nextAfter) {
    isToolHeld = false;
    lock(lockSeconds);
    slideOut(openView(), heldToolNo, slideAfter);
    nextToolAfter(nextAfter);
}

void Ostrevane::speak(int index) {
    TextToSpeechController::text_To_Speech(strInstruction[index].c_str(), strVocalLang);
}

void Ostrevane::burst(const Node* at, float delaySeconds) {
    particleLayer->showParticle(at->getPosition(), false, delaySeconds);
}

void Ostrevane::playOnce(const char* file) { Director::get().audio().playEffect(file); }

void Ostrevane::tapSound() { playOnce("pop_13.mp3"); }
