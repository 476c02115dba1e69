// The start of each of level 4's steps: the tools that slide in and out, what
// else changes in the close-up, the hand hint of the tap steps, the spoken text
// and the hint picture; and the chain from the bandage to the completion popup.
#include "levels/level4/HammerToeFootSurgery.h"

#include <cstdio>

#include "app/globals.h"
#include "bridge/TextToSpeechController.h"
#include "levels/common/Chains.h"
#include "levels/level4/Layout.h"
#include "overlays/Hint.h"
#include "overlays/setting_penal.h"

using namespace engine;
using namespace chains;
using namespace level4;

namespace {

constexpr int kNoText = 0;
constexpr int kHintUnchanged = -1;

// What every start does the same way. The step's own tool (if any) slides in;
// `previousOut` slides the tool of the step before it out.
struct StepStart {
    bool previousOut;
    int text;  // key of strInstruction, or kNoText
    double speakAfter;
    int hint;  // hintNo to show, or kHintUnchanged
};

constexpr StepStart kStarts[HammerToeFootSurgery::kLastStep + 1] = {
    /* 0 */ {false, kNoText, 0, kHintUnchanged},
    /* 1 */ {false, 1, 0.5, kHintUnchanged},
    // The tap that ends step 1 sets hint picture 1 right after this start.
    /* 2 */ {false, 2, 1.0, kHintUnchanged},
    /* 3 */ {false, 3, 0.5, kHintUnchanged},
    /* 4 */ {false, 4, 1.0, 2},
    /* 5 */ {true, 41, 1.0, 3},
    /* 6 */ {false, 5, 1.0, 4},
    /* 7 */ {true, 51, 1.0, 5},
    /* 8 */ {false, 7, 1.0, 6},
    /* 9 */ {true, 8, 1.0, 7},
    /* 10 */ {true, 9, 1.0, 8},
    /* 11 */ {true, 10, 1.0, 9},
    /* 12 */ {true, 11, 1.0, 10},
    /* 13 */ {false, 12, 0.2, 0},
    // The text of step 13 covers both taps.
    /* 14 */ {false, kNoText, 0, kHintUnchanged},
    /* 15 */ {false, 13, 1.5, 11},
    /* 16 */ {true, 14, 1.5, 12},
    /* 17 */ {true, 15, 1.5, 13},
    /* 18 */ {false, kNoText, 0, 0},
    /* 19 */ {false, kNoText, 0, kHintUnchanged},
};

// `then` after a wait of `seconds`: the shape most changes of the step starts take.
Action* after(double seconds, Action* then) { return chain({delay(seconds), then}); }

}  // namespace

void HammerToeFootSurgery::endtoolfunc() {
    const int step = stepNo;
    if (step < 1 || step > kLastStep) return;
    const StepStart& s = kStarts[step];
    if (s.previousOut) slideOut(toolOf(step - 1));
    if (Node* tool = toolOf(step)) slideIn(tool);
    startExtras(step);
    if (s.text != kNoText) speakAfter(s.text, s.speakAfter);
    if (s.hint != kHintUnchanged) {
        hintNo = s.hint;
        hintFunc();
    }
}

void HammerToeFootSurgery::startExtras(int step) {
    switch (step) {
        case 1: hintOverlay->pressHint(1.0f, design(kToeHint)); break;
        case 2:
            zoomLayer->runAction(after(0.5, scaleTo(0.5, POSAVG)));
            cutLine->runAction(after(1.5, fadeTo(1.0, 255)));
            break;
        case 3:
            // The skin cut leaves the scalpel where the finger was.
            scalpelTool->runAction(after(0.5, moveBy(1.0, kScalpelAwayUnscaled)));
            hintOverlay->pressHint(1.0f, cutWound->getPosition());
            break;
        case 4:
            zoomFoot->runAction(after(0.1, fadeTo(0.5, 0)));
            cutWound->runAction(after(0.1, fadeTo(0.5, 0)));
            upperCutLine->runAction(after(1.5, fadeTo(1.0, 255)));
            break;
        case 6: lowerCutLine->runAction(after(1.5, fadeTo(1.0, 255))); break;
        case 13:
            // Keeps the joined bone from answering a tap for a while (its idle check).
            fixedBone->runAction(delay(1.5));
            hintOverlay->pressHint(0.5f, lowerBone->getPosition());
            break;
        case 14:
            lowerBone->runAction(
                chain({delay(0.5), moveBy(0.5, kBoneNudgeUnscaled), call([this] { boneSwap(); })}));
            lowerHole->runAction(after(0.5, moveBy(0.5, kBoneNudgeUnscaled)));
            break;
        case 15: healCloseUp(); break;
        case 16: footPicture->setTexture("HammerToeFootfixed_Bg.png"); break;
        case 18: levelEndChain(); break;
        case 19: settingPanel->showCompletePopup(); break;
        default: break;
    }
}

void HammerToeFootSurgery::boneSwap() {
    for (Node* n : std::initializer_list<Node*>{lowerBone, lowerHole, upperHole, upperBone, screwTool, halfScrew})
        n->setVisible(false);
    fixedBone->setVisible(true);
    fixedUpperBone->setVisible(true);
    for (Node* n : {halfScrew, fixedBone, fixedUpperBone}) n->setOpacity(255);
    // A player quick enough to tap the joined bone before it showed has already
    // left this step: a hand shown now would press on through the rest of the level.
    if (stepNo == 14) hintOverlay->pressHint(0.5f, fixedBone->getPosition());
}

void HammerToeFootSurgery::healCloseUp() {
    for (Node* n : {fixedBone, fixedUpperBone, zoomFootBack, zoomFootHidden}) n->runAction(fadeTo(0.5, 0));
    zoomFoot->setTexture("HTS_POP_FootFixed.png");
    zoomFoot->runAction(chain({fadeTo(0.5, 0), fadeTo(0.5, 255)}));
    fingerCutMark->runAction(chain({fadeTo(0.5, 0), fadeTo(0.5, 255)}));
}

void HammerToeFootSurgery::levelEndChain() {
    zoomLayer->runAction(after(2.0, scaleTo(1.0, 0)));
    laterCard->runAction(chain({delay(1.5), scaleTo(0.5, POSAVG), delay(1.5), scaleTo(0.5, 0), delay(1.0),
                                call([this] { endtoolfunc(); })}));
    stepNo = 19;
}

void HammerToeFootSurgery::hintFunc() {
    hintPicture->stopAllActions();
    if (hintNo == 0) {
        hintPicture->runAction(scaleTo(0, 0));
        return;
    }
    char file[32];
    std::snprintf(file, sizeof file, "HTFS_Hint_%d.png", hintNo);
    const std::string picture = file;
    hintPicture->runAction(
        chain({scaleTo(0.25, 0), call([this, picture] { hintPicture->setTexture(picture); }), scaleTo(0.5, POSAVG)}));
}

// ---- shared pieces of the starts ---------------------------------------------------

void HammerToeFootSurgery::slideIn(Node* tool) {
    tool->runAction(chain({delay(1.5), EaseBackOut::create(moveTo(1.0, restPos()))}));
}

void HammerToeFootSurgery::slideOut(Node* tool) { tool->runAction(after(0.5, moveTo(1.0, parkingPos()))); }

void HammerToeFootSurgery::speakAfter(int key, double seconds) {
    runAction(after(seconds, call([this, key] {
        TextToSpeechController::text_To_Speech(strInstruction[key].c_str(), strVocalLang);
    })));
}
