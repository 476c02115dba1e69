// Level 2's tool handling: the step start, which item a touch picks up, how the
// held item and the tip marker follow the finger before the step's own move
// handling runs, the put-back when the finger is lifted, and the sound throttle.
#include "app/globals.h"
#include "levels/common/Chains.h"
#include "levels/common/Picking.h"
#include "levels/level2/L2_Nail_Injury.h"
#include "levels/level2/Places.h"

using namespace engine;
using namespace chains;
using namespace level2;

using Level = L2_Nail_Injury;

// Offsets are added to the finger's point; `scaled` ones are layout units
// (times POSX, POSY), the others points. A tip scale of 0 leaves the marker's
// scale as the step before set it.
struct L2_Nail_Injury::Drag {
    Vec2 tool{};
    bool toolScaled = false;
    Vec2 tip{};
    bool tipScaled = false;
    float tipScale = 0;
    bool faintTip = false;  // the marker's opacity is set to 20 on every move
};

struct L2_Nail_Injury::Step {
    Move move;
    Drag drag;
};

namespace {

using Drag = Level::Drag;

constexpr Drag kPlucker{{}, false, {0, 64}, false, 1, true};
constexpr Drag kSpray{{}, false, {20, 0}, false, 1, true};
constexpr Drag kWoundDropper{{}, false, {20, 50}, false, 1, true};
constexpr Drag kLowTool{{-40, 20}, true, {-60, 20}, true, 0.5f};
constexpr Drag kCreamTube{{-40, 20}, true, {-110, -10}, true, 0.6f};

constexpr Drag kDropper{{}, false, {20, 50}, false, 0.5f};
constexpr Drag kAtFinger{{}, false, {}, false, 0.5f};
constexpr Drag kTweezers{{}, false, {-70, -80}, false, 0.5f};
constexpr Drag kCream{{}, false, {-110, -160}, false, 0.5f};
constexpr Drag kGlue{{-40, 20}, true, {-140, -50}, true, 0.5f};
constexpr Drag kRaised{{0, 30}, true, {}, false, 0.5f};

constexpr bool inTable(int number, int tools) { return number >= 1 && number <= tools; }
constexpr bool isBottle(int number) { return number == 4 || number == 11 || number == 15; }

constexpr double kSlideIn = 0.5;
constexpr double kPutBack = 0.5;

}  // namespace

// The held tool's number selects the step; [0] is no tool.
const Level::Step Level::kMainSteps[] = {
    {nullptr, {}},
    {&Level::glassMove, kPlucker},
    {&Level::sprayMove, kSpray},
    {&Level::woundDropperMove, kWoundDropper},
    {&Level::liquidRubMove, kLowTool},
    {&Level::bandageMove, kLowTool},
    {&Level::creamSpotMove, kCreamTube},
    {&Level::roundBandageMove, kLowTool},
};
const Level::Step Level::kZoomSteps[] = {
    {nullptr, {}},
    {&Level::dropperMove, kDropper},
    {&Level::cottonBudMove, kAtFinger},
    {&Level::tweezersMove, kTweezers},
    {&Level::cottonPadMove, kAtFinger},
    {&Level::creamMove, kCream},
    {&Level::newNailMove, kTweezers},
    {&Level::glueMove, kGlue},
    {&Level::glueRubMove, kRaised},
    {&Level::whiteBandageMove, kAtFinger},
    {&Level::iceMove, kRaised},
    {&Level::cottonPadMove, kAtFinger},
};

const Level::Step& L2_Nail_Injury::zoomStep(int number) {
    // Tools 12 to 20 repeat 1 to 9 on the second toe.
    return kZoomSteps[number > 11 ? number - 11 : number];
}

// ---- step start ---------------------------------------------------------------------

void L2_Nail_Injury::showNextTool() {
    if (!isZoomOpen()) {
        if (mainToolNo >= kMainTools) return;
        const int n = ++mainToolNo;
        hintPicture->setTexture("NI_Hints" + std::to_string(n) + ".png");
        // The number is read again when the slide ends, as it is spoken then.
        mainTool[n]->runAction(chain({moveTo(kSlideIn, design(restPos[n])), call([this] { speak(mainToolNo); })}));
        if (n == 1) platePicture->runAction(moveTo(kSlideIn, design(kPlateRest)));
        return;
    }
    if (zoomToolNo >= kZoomTools) return;
    const int n = ++zoomToolNo;
    hintPicture->setTexture("NI_ZoomHints" + std::to_string(n) + ".png");
    zoomTool[n]->runAction(
        chain({moveTo(kSlideIn, design(zoomRestPos[n])), call([this] { speak(20 + zoomToolNo); })}));
    switch (n) {
        case 3:
        case 14: zoomPlate->runAction(moveTo(kSlideIn, design(kPlateIn))); break;
        case 4:
        case 11:
        case 15:
            cottonPad->setOpacity(250);
            cottonPad->runAction(moveTo(kSlideIn, design(kPadRest)));
            if (n == 11) rashArrow[2]->setVisible(true), rashArrow[3]->setVisible(true);
            break;
        case 6:
        case 17:
            zoomPlate->runAction(moveTo(kSlideIn, design(kPlateIn)));
            newNail[n == 6 ? 1 : 2]->runAction(moveTo(kSlideIn, design(kNewNailWait)));
            break;
        default: break;
    }
}

// ---- the three handlers ----------------------------------------------------------------

Vec2 L2_Nail_Injury::zoomPoint(Vec2 level) const {
    // The zoom layer is a child of the level, so a level point converts through it.
    return zoomLayer->convertToNodeSpace(convertToWorldSpace(level));
}

void L2_Nail_Injury::touchBegan(const TouchPoint& touch) {
    if (isExitShow) return;
    if (isZoomOpen())
        pickZoomItem(zoomPoint(touch.local));
    else
        pickMainTool(touch.local);
}

void L2_Nail_Injury::touchMoved(const TouchPoint& touch) {
    if (isExitShow || !isToolHeld) return;
    const Vec2 level = touch.local;
    const Vec2 zoom = zoomPoint(level);
    const bool zoomView = isZoomOpen();
    const int tools = zoomView ? kZoomTools : kMainTools;
    if (!inTable(heldToolNo, tools)) return;
    const Step& step = zoomView ? zoomStep(heldToolNo) : kMainSteps[heldToolNo];
    Picture* tool = zoomView ? zoomTool[heldToolNo] : mainTool[heldToolNo];
    if (!isPadHeld()) follow(tool, zoomView ? zoom : level, step.drag, level);
    else follow(nullptr, zoom, step.drag, level);
    const Move move = step.move;
    (this->*move)(level, zoom);
}

void L2_Nail_Injury::touchEnded(const TouchPoint& touch) {
    if (isExitShow) return;
    logTouchPosition(touch.local);
    ++touchEndCount;
    if (isToolHeld && heldToolNo != 0) putBack();
}

// ---- pick-up ---------------------------------------------------------------------------

void L2_Nail_Injury::pickUp(int number, Picture* item) {
    tapSound();
    heldToolNo = number;
    isToolHeld = true;
    pickPos = item->getPosition();
}

void L2_Nail_Injury::pickMainTool(Vec2 level) {
    if (isBusy()) return;
    // The round bandage stays shrunk at its rest once its step is done.
    for (int i = 1; i <= kMainTools; ++i)
        if (picking::canTake(mainTool[i], level)) return pickUp(i, mainTool[i]);
}

void L2_Nail_Injury::pickZoomItem(Vec2 zoom) {
    // The tools are children of the level, yet their boxes are tested against
    // the zoom point: a touch just below a tool still takes it. A shrunk tool is
    // passed over: the bandages stay where they landed, and a bottle goes back
    // with its pad to the pad's place, where it would take the pad's next pick.
    if (!isBusy())
        for (int i = 1; i <= kZoomTools; ++i)
            if (picking::canTake(zoomTool[i], zoom)) {
                pickUp(i, zoomTool[i]);
                break;
            }
    // The ready pad answers even while picking is locked.
    if (cottonPad->getOpacity() == 255 && cottonPad->getBoundingBox().containsPoint(zoom)) {
        pickUp(heldToolNo != 0 ? heldToolNo : cottonToolNo, cottonPad);
    }
}

bool L2_Nail_Injury::isPadHeld() const {
    return isZoomOpen() && isBottle(heldToolNo) && cottonPad->getOpacity() == 255;
}

// ---- drag --------------------------------------------------------------------------------

void L2_Nail_Injury::follow(Picture* tool, Vec2 point, const Drag& drag, Vec2 level) {
    const auto offset = [this](Vec2 d, bool scaled) { return scaled ? design(d) : d; };
    if (tool) tool->setPosition(point + offset(drag.tool, drag.toolScaled));
    if (drag.tipScale != 0) tipMarker->setScale(drag.tipScale * POSX, drag.tipScale * POSY);
    tipMarker->setPosition(level + offset(drag.tip, drag.tipScaled));
    if (drag.faintTip) tipMarker->setOpacity(20);
}

bool L2_Nail_Injury::meets(const Node* a, const Node* b) {
    // Each box as its picture reports it in its own parent, without conversion.
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

// ---- put-back ----------------------------------------------------------------------------

void L2_Nail_Injury::putBack() {
    const bool zoomView = isZoomOpen();
    if (!inTable(heldToolNo, zoomView ? kZoomTools : kMainTools)) {
        heldToolNo = 0;
        isToolHeld = false;
        return;
    }
    Picture* tool = zoomView ? zoomTool[heldToolNo] : mainTool[heldToolNo];
    // A pad lifted while its bottle is still on its way out leaves the bottle
    // going: stopped there, it would stay full size on the toe, in the way of
    // later picks. Once the bottle has shrunk it goes back like any tool.
    const bool bottleLeaving = isPadHeld() && tool->getScale() != 0;
    if (!bottleLeaving) {
        tool->stopAllActions();
        tool->runAction(moveTo(kPutBack, pickPos));
    }
    busyLock(kPutBack);
    if (zoomView) {
        if (isBottle(heldToolNo)) {
            cottonPad->runAction(moveTo(kPutBack, design(kPadRest)));
            cottonToolNo = heldToolNo;
        }
        if (heldToolNo == 6) newNail[1]->runAction(moveTo(kPutBack, design(kNewNailWait)));
        if (heldToolNo == 17) newNail[2]->runAction(moveTo(kPutBack, design(kNewNailWait)));
    }
    heldToolNo = 0;
    isToolHeld = false;
}
