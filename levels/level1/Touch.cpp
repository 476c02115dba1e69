// Level 1's touch handling: which item a touch picks up, in which order the
// items are tried, how the held item's move is handed to its step, the put-back
// when the finger is lifted, and the throttle of the sounds played while dragging.
#include "app/globals.h"
#include "levels/common/Chains.h"
#include "levels/level1/NailFungalInfection.h"
#include "levels/level1/Places.h"
#include "overlays/Hint.h"

using namespace engine;
using namespace chains;
using namespace level1;

namespace {

using Level = NailFungalInfection;

// A tool number that names no tool of the view is ignored, never used as an index.
constexpr bool inTable(int number, int tools) { return number >= 1 && number <= tools; }

// Seconds a zoom tool waits before it goes back; the last five steps' tools lag a little.
constexpr double kZoomPutBackDelay[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.1, 0.1, 0.1, 0.1, 0.1};
constexpr double kMainPutBackDelay = 0.1;
constexpr double kPutBackSeconds = 0.5;

bool idle(const Node* n) { return n->getNumberOfRunningActions() == 0; }
bool holds(const Node* n, Vec2 p) { return n->getBoundingBox().containsPoint(p); }
bool ready(const Node* n, Vec2 p) { return holds(n, p) && n->getOpacity() == 255; }

}  // namespace

// Move handling by held tool number; [0] is no tool.
const Level::Move Level::kMainMoves[] = {
    nullptr,
    &Level::mainStep1Move, &Level::mainStep2Move, &Level::mainStep3Move,
    &Level::mainStep4Move, &Level::mainStep5Move, &Level::mainStep6Move,
};
const Level::Move Level::kZoomMoves[] = {
    nullptr,
    &Level::z1Move,  &Level::z2Move,  &Level::z3Move,  &Level::z4Move,  &Level::z5Move,
    &Level::z6Move,  &Level::z7Move,  &Level::z8Move,  &Level::z9Move,  &Level::z10Move,
    &Level::z11Move, &Level::z12Move, &Level::z13Move, &Level::z14Move,
};

// ---- the three handlers ------------------------------------------------------------

void NailFungalInfection::touchBegan(const TouchPoint& touch) {
    if (isExitShow) return;
    if (isZoomOpen()) pickZoomItem(touch.local);
    pickMainItem(touch.local);
}

void NailFungalInfection::touchMoved(const TouchPoint& touch) {
    if (isExitShow) return;
    if (isZoomOpen() && isZoomToolHeld) moveZoomTool(touch.local);
    if (isToolHeld) moveMainTool(touch.local);
}

void NailFungalInfection::touchEnded(const TouchPoint&) {
    if (isExitShow) return;
    if (isToolHeld || isZoomToolHeld) {
        resetSnd();
        func_ToolEnd();
        isToolHeld = false;
        isZoomToolHeld = false;
    }
    ++touchEndCount;
}

// ---- pick-up ---------------------------------------------------------------------

void NailFungalInfection::pickZoomItem(Vec2 p) {
    auto pickTool = [&](int n) {
        stopAllAndPlay("pop_13.mp3");
        heldZoomToolNo = n;
        isZoomToolHeld = true;
    };
    for (int n = 1; n <= kZoomTools; ++n) {
        Picture* tool = zoomTool[n];
        if (ready(tool, p) && idle(tool)) {
            pickTool(n);
            if (n == 1)
                for (int i = 1; i <= 5; ++i) zoomRoundHint[i]->setVisible(true);
            if (n == 3) hintOverlay->HideHandHint();
            return;
        }
        // A cotton is dragged under its dropper's number, so it may only be taken
        // once its dropper has wetted it: picked earlier it would run the step
        // before under the old number.
        if (n == 3 && isCottonReady && ready(cotton, p) && idle(zoomTool[3])) {
            stopAllAndPlay("pop_13.mp3");
            isZoomToolHeld = true;
            return;
        }
        if (n == 7 && isCotton2Ready && ready(cotton2, p) && idle(cotton2)) {
            stopAllAndPlay("pop_13.mp3");
            isZoomToolHeld = true;
            return;
        }
    }
}

void NailFungalInfection::pickMainItem(Vec2 p) {
    auto pickTool = [&](int n) {
        stopAllAndPlay("pop_13.mp3");
        heldToolNo = n;
        isToolHeld = true;
    };
    Picture* const injection = mainTool[4];
    if (ready(mainTool[1], p) && idle(mainTool[1])) return pickTool(1);
    if (ready(mainTool[2], p) && idle(mainTool[2])) return pickTool(2);
    if (ready(arrowTarget, p)) {
        stopAllAndPlay("pop_13.mp3");
        return arrowTapped();
    }
    if (ready(mainTool[3], p) && idle(mainTool[3])) return pickTool(3);
    if (ready(injection, p) && idle(injection)) return pickTool(4);
    if (holds(injection, p) && injection->getOpacity() == 254 && heldToolNo == 0 && idle(injection)) {
        stopAllAndPlay("pop_13.mp3");
        return injectionTapped();
    }
    // The dropper and the fungal cream can be taken while they still slide in.
    if (ready(mainTool[5], p)) return pickTool(5);
    if (ready(mainTool[6], p)) return pickTool(6);
}

// ---- drag --------------------------------------------------------------------------

void NailFungalInfection::moveZoomTool(Vec2 p) {
    if (!inTable(heldZoomToolNo, kZoomTools)) return;
    // Copied out first: indexing the table inside the call expression trips a
    // sanitizer build of the compiler into reading the wrong slot.
    const Move move = kZoomMoves[heldZoomToolNo];
    (this->*move)(p);
}

void NailFungalInfection::moveMainTool(Vec2 p) {
    if (!inTable(heldToolNo, kMainTools)) return;
    const Move move = kMainMoves[heldToolNo];
    (this->*move)(p);
}

void NailFungalInfection::placeProbe(Picture* probe, const Picture* tool, Vec2 offset) {
    const Rect box = tool->getBoundingBox();
    probe->setPosition(box.getMinX() + offset.x, box.getMaxY() - offset.y);
}

bool NailFungalInfection::meets(const Node* a, const Node* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

bool NailFungalInfection::rub(Picture* target, int amount, int floor) {
    if (target->getOpacity() < floor) {
        target->setOpacity(0);
        target->setScale(0.0f);
        return true;
    }
    target->setOpacity(target->getOpacity() - amount);
    return false;
}

// ---- put-back ----------------------------------------------------------------------

void NailFungalInfection::func_ToolEnd() {
    if (isZoomOpen() && isZoomToolHeld) {
        const int n = heldZoomToolNo;
        if (!inTable(n, kZoomTools)) return;
        Picture* item = zoomTool[n];
        Vec2 to = kZoomRest[n];
        if (n == 3 && isCottonReady) item = cotton, to = kCottonRest;
        if (n == 7 && isCotton2Ready) item = cotton2, to = kCottonRest;
        if (n == 1)
            for (int i = 1; i <= 5; ++i) zoomRoundHint[i]->setVisible(false);
        const Vec2 target = design(to);
        if (kZoomPutBackDelay[n] > 0)
            item->runAction(chain({delay(kZoomPutBackDelay[n]), moveTo(kPutBackSeconds, target)}));
        else
            item->runAction(moveTo(kPutBackSeconds, target));
    } else if (isToolHeld) {
        const int n = heldToolNo;
        if (!inTable(n, kMainTools)) return;
        const Vec2 rest = design(kMainRest[n]);
        mainTool[n]->runAction(chain({delay(kMainPutBackDelay), moveTo(kPutBackSeconds, rest)}));
        if (n == 1) waterStream->runAction(chain({delay(0.1), hide()}));
    }
}
