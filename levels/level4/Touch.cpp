// Level 4's touch handling: the tap steps, picking up the step's tool, dragging
// it with the tip marker, the drop that ends each tool step, and the put-back of
// a tool that is let go.
#include "app/globals.h"
#include "levels/common/Chains.h"
#include "levels/level4/HammerToeFootSurgery.h"
#include "levels/level4/Layout.h"
#include "overlays/Hint.h"

using namespace engine;
using namespace chains;
using namespace level4;

namespace {

using Level = HammerToeFootSurgery;

constexpr int kCut = 100;  // tag of a passed skin-cut checkpoint

bool idle(const Node* n) { return n->getNumberOfRunningActions() == 0; }
bool holds(const Node* n, Vec2 p) { return n->getBoundingBox().containsPoint(p); }

Vec2 tipOffset(int step) {
    if (step == 2) return kScalpelTip;
    if (step == 5 || step == 7) return kTweezersTip;
    return {};
}

Action* progressTo(double s, float percentage) { return ProgressTo::create(s, percentage); }
Action* together(std::initializer_list<Action*> actions) { return Spawn::create(actions); }

}  // namespace

// The drop rule of each tool step, by step number; null where a step takes no drag.
const std::array<Level::Move, Level::kLastStep + 1> Level::kMoves = {
    nullptr,             // 0
    nullptr,             // 1: tap the toe
    &Level::cutMove,     // 2: scalpel
    nullptr,             // 3: tap the wound
    &Level::sawMove,     // 4: saw, upper bone
    &Level::tweezersMove,  // 5: tweezers, upper piece
    &Level::sawMove,     // 6: saw, lower bone
    &Level::tweezersMove,  // 7: tweezers, lower piece
    &Level::drillMove,   // 8 to 11: the four drilling passes
    &Level::drillMove,
    &Level::drillMove,
    &Level::drillMove,
    &Level::screwMove,   // 12: screw
    nullptr,             // 13: tap the lower bone
    nullptr,             // 14: tap the joined bone
    &Level::stitchMove,  // 15: stitches
    &Level::creamMove,   // 16: cream
    &Level::bandageMove,  // 17: bandage
    nullptr,             // 18: the card
    nullptr,             // 19: the completion popup
};

// ---- the three handlers ------------------------------------------------------------

void HammerToeFootSurgery::touchBegan(const TouchPoint& touch) {
    if (isExitShow) return;
    tapStep(touch.local, zoomLayer->convertToNodeSpace(touch.world));
}

void HammerToeFootSurgery::tapStep(Vec2 levelPoint, Vec2 zoomPoint) {
    switch (stepNo) {
        case 1: {
            const Rect toe(kToeOrigin.x * POSX, kToeOrigin.y * POSY, kToeWidth, kToeHeight);
            if (!toe.containsPoint(levelPoint)) return;
            stepNo = 2;
            endtoolfunc();
            hintNo = 1;
            hintFunc();
            hintOverlay->HideHandHint();
            return;
        }
        case 3:
            if (!holds(cutWound, zoomPoint)) return;
            hintOverlay->HideHandHint();
            stepNo = 4;
            endtoolfunc();
            return;
        case 13:
            if (!holds(lowerBone, zoomPoint) || !idle(lowerBone)) return;
            hintOverlay->HideHandHint();
            stepNo = 14;
            endtoolfunc();
            play("pick-the-Taka.mp3");
            return;
        case 14:
            if (!(holds(fixedBone, zoomPoint) || holds(fixedUpperBone, zoomPoint)) || !idle(fixedBone)) return;
            hintOverlay->HideHandHint();
            play("pick-the-Taka.mp3");
            stepNo = 15;
            // Step 15 starts under the card, which hides the close-up's healing.
            laterCard->runAction(chain({scaleTo(0.5, POSAVG), call([this] { endtoolfunc(); }), delay(1.5),
                                        scaleTo(0.5, 0)}));
            return;
        default: {
            Node* tool = toolOf(stepNo);
            if (tool && holds(tool, zoomPoint) && idle(tool)) isToolHeld = true;
            return;
        }
    }
}

void HammerToeFootSurgery::touchMoved(const TouchPoint& touch) {
    if (isExitShow || !isToolHeld) return;
    Node* tool = toolOf(stepNo);
    if (!tool) return;
    const Vec2 p = zoomLayer->convertToNodeSpace(touch.world);
    tool->setPosition(p);
    tipMarker->setPosition(p + tipOffset(stepNo));
    const Move rule = kMoves[static_cast<std::size_t>(stepNo)];
    if (rule) (this->*rule)();
}

void HammerToeFootSurgery::touchEnded(const TouchPoint& touch) {
    if (isExitShow) return;
    if (isToolHeld)
        if (Node* tool = toolOf(stepNo)) tool->runAction(chain({delay(0), moveTo(0.5, restPos())}));
    isToolHeld = false;
    logTouchPosition(touch.local);
    ++touchEndCount;
}

bool HammerToeFootSurgery::meets(const Node* a, const Node* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

void HammerToeFootSurgery::play(const char* file) { Director::get().audio().playEffect(file); }

// ---- step 2: the skin cut, checkpoint by checkpoint ----------------------------------

void HammerToeFootSurgery::cutMove() {
    for (int i = 1; i <= kCutPoints; ++i) {
        Picture* dot = cutDot[i];
        const bool inOrder = i == 1 || cutDot[i - 1]->getTag() == kCut;
        if (meets(tipMarker, dot) && dot->getTag() == i && inOrder) {
            cutBar->setPercentage(cutBar->getPercentage() + 20);
            dot->setTag(kCut);
            play("nail_cut.mp3");
            break;
        }
    }
    if (cutDot[kCutPoints]->getTag() != kCut) return;
    isToolHeld = false;
    cutBar->setPercentage(0);
    cutLine->setOpacity(0);
    cutWound->setOpacity(255);
    stepNo = 3;
    scheduleOnce<&HammerToeFootSurgery::endtoolfunc>(0);
}

// ---- steps 4 and 6: the saw cuts the bone's end by itself ---------------------------

void HammerToeFootSurgery::sawMove() {
    const bool upper = stepNo == 4;
    Picture* piece = upper ? upperPiece : lowerPiece;
    Picture* line = upper ? upperCutLine : lowerCutLine;
    const SawStroke& stroke = upper ? kUpperSaw : kLowerSaw;
    const int next = stepNo + 1;
    if (!meets(sawTool, piece)) return;
    isToolHeld = false;
    sawTool->runAction(chain({
        moveTo(0.5, design(stroke.a)),
        call([piece, line] {
            piece->setLocalZOrder(1);
            line->runAction(fadeTo(0.5, 0));
            play("cut.mp3");
        }),
        moveTo(0.5, design(stroke.b)),
        call([this, piece, next] {
            piece->runAction(moveBy(0.5, kPieceDropUnscaled));
            stepNo = next;
            endtoolfunc();
        }),
    }));
}

// ---- steps 5 and 7: the tweezers carry the cut piece away ---------------------------

void HammerToeFootSurgery::tweezersMove() {
    Picture* piece = stepNo == 5 ? upperPiece : lowerPiece;
    const int next = stepNo + 1;
    if (!meets(tipMarker, piece)) return;
    isToolHeld = false;
    piece->setPosition(tipMarker->getPosition());
    play("pick-the-Taka.mp3");
    piece->runAction(chain({delay(0.5), moveBy(1.0, kPieceAwayUnscaled)}));
    tweezersTool->runAction(chain({delay(0.5), moveBy(1.0, kPieceAwayUnscaled), call([this, next] {
                                       stepNo = next;
                                       endtoolfunc();
                                   })}));
}

// ---- steps 8 to 11: two drilling passes each ------------------------------------------

void HammerToeFootSurgery::drillMove() {
    const int step = stepNo;
    Node* drill = toolOf(step);
    Picture* hole = (step == 8 || step == 10) ? upperHole : lowerHole;
    const DrillPass& pass = kDrillPasses[step - 8];
    if (!meets(drill, hole)) return;
    isToolHeld = false;
    // The second pass on a hole widens it, so the screw meets the larger box.
    const bool widens = step >= 10;
    hole->runAction(widens ? chain({delay(0.5), show(), scaleTo(0, 1.5f), call([] { play("drillsound.mp3"); })})
                           : chain({delay(0.5), show(), call([] { play("drillsound.mp3"); })}));
    const Vec2 a = design(pass.a), b = design(pass.b);
    auto in = [&] { return together({moveTo(1.0, b), progressTo(1.0, pass.depth)}); };
    auto out = [&] { return together({moveTo(1.0, a), progressTo(1.0, 100)}); };
    drill->runAction(chain({moveTo(0.5, a), in(), out(), in(), out(), call([this, step] {
                                stepNo = step + 1;
                                endtoolfunc();
                            })}));
}

// ---- step 12: the screw joins the bones ------------------------------------------------

void HammerToeFootSurgery::screwMove() {
    if (!meets(screwTool, upperHole)) return;
    isToolHeld = false;
    const Vec2 lead{kScrewSet.x * POSX - kScrewLeadUnscaled, kScrewSet.y * POSY};
    screwTool->runAction(chain({
        moveTo(0.5, lead),
        together({moveTo(0.5, design(kScrewSet)), progressTo(0.5, kScrewShown),
                  call([] { play("screwSound.mp3"); })}),
        call([this] {
            screwTool->setPercentage(0);
            halfScrew->setOpacity(255);
            stepNo = 13;
            endtoolfunc();
        }),
    }));
}

// ---- step 15: six stitches, at most one per 0.2 s ---------------------------------------

void HammerToeFootSurgery::stitchMove() {
    for (int i = 1; i <= kStitches; ++i) {
        if (meets(stitch[i], stitchTool) && !stitch[i]->isVisible() && idle(stitchTool)) {
            stitch[i]->setVisible(true);
            stitchTop[i]->setVisible(true);
            play("nail_cut.mp3");
            stitchTool->runAction(delay(0.2));
            break;
        }
    }
    allStitched = true;
    for (int i = 1; i <= kStitches && allStitched; ++i) allStitched = stitch[i]->isVisible();
    if (!allStitched) return;
    isToolHeld = false;
    stepNo = 16;
    endtoolfunc();
}

// ---- step 16: the cream spreads by itself -------------------------------------------------

void HammerToeFootSurgery::creamMove() {
    if (!meets(creamTool, fingerCutMark)) return;
    creamBar->runAction(chain({delay(0.5), progressTo(1.0, 100)}));
    creamTool->runAction(chain({moveTo(0.5, design(kCreamStroke1)), moveTo(1.0, design(kCreamStroke2)), call([this] {
                                    play("pipe.mp3");
                                    endtoolfunc();
                                })}));
    // Set now, so the start at the end of the tool's strokes is that of step 17.
    stepNo = 17;
    isToolHeld = false;
}

// ---- step 17: the bandage, and with it the level's end ---------------------------------------

void HammerToeFootSurgery::bandageMove() {
    if (!meets(bandageTool, creamBar)) return;
    isToolHeld = false;
    bandageTool->runAction(moveTo(0.5, design(kBandagePlace)));
    play("pick-the-Taka.mp3");
    stepNo = 18;
    endtoolfunc();
}
