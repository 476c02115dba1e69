// Level 5's touch handling: which items a touch may pick for the current tool,
// how the held item and its tip marker follow the finger, the release order,
// the put-back and slide-out of tools, the tracing of the four lines, and the
// throttle of the sounds played while dragging.
#include "app/globals.h"
#include "levels/common/Chains.h"
#include "levels/level5/Fibular_Fracture.h"
#include "overlays/Hint.h"

using namespace engine;
using namespace chains;
using namespace level5;

namespace {

using Level = Fibular_Fracture;

constexpr double kPutBackSeconds = 0.5;

bool holds(const Node* n, Vec2 p) { return n->getBoundingBox().containsPoint(p); }

// Turns a pointer to member into a plain function, so that the table below can hold it beside the
// lambda that looks up the held screw at run time.
template <Picture* Level::*Member>
Picture* member(Level& l) { return l.*Member; }

}  // namespace

// Served in this order, and only the first held item is: a touch may have picked
// more than one (the screw driver and a screw).
const Level::Drag Level::kDrags[] = {
    {&Level::isBottleHeld, &member<&Level::spiritBottle>, nullptr, {}, nullptr},
    {&Level::isCottonHeld, &member<&Level::cotton>, nullptr, {}, &Level::afterCottonMove},
    {&Level::isSyringeHeld, &member<&Level::syringe>, &Level::syringeTip, {-130, -130}, nullptr},
    {&Level::isPenHeld, &member<&Level::pen>, &Level::penTip, {130, 130}, &Level::tracePen},
    {&Level::isScalpelHeld, &member<&Level::scalpel>, &Level::penTip, {130, 130}, &Level::traceScalpel},
    {&Level::isClampOneHeld, &member<&Level::clampOne>, &Level::clampTip, {20, -170}, nullptr},
    {&Level::isClampTwoHeld, &member<&Level::clampTwo>, &Level::clampTip, {-50, 50}, nullptr},
    {&Level::isPlateHeld, &member<&Level::plate>, nullptr, {}, nullptr},
    {&Level::isDrillHeld, &member<&Level::drill>, nullptr, {}, nullptr},
    {&Level::isScrewHeld, [](Level& l) { return l.screw[l.heldScrewNo]; }, nullptr, {}, nullptr},
    {&Level::isScrewDriverHeld, &member<&Level::screwDriver>, &Level::driverTip, {120, 75}, nullptr},
    {&Level::isNeedleHeld, &member<&Level::needle>, &Level::needleTip, {15, -50}, &Level::traceNeedle},
    {&Level::isTubeHeld, &member<&Level::tubeTool>, &Level::tubeTip, {100, -50}, &Level::traceTube},
    {&Level::isTapeHeld, &member<&Level::tape>, nullptr, {}, nullptr},
};

// ---- the three handlers ------------------------------------------------------------------

void Fibular_Fracture::touchBegan(const TouchPoint& touch) {
    if (isExitShow) return;
    pickFor(touch.local);
}

void Fibular_Fracture::touchMoved(const TouchPoint& touch) {
    if (isExitShow) return;
    const Vec2 p = touch.local;
    // The item moves first, then its tip marker, then the step's own work, because the lines are
    // traced by where the marker is now and not where it was at the last move.
    for (const Drag& drag : kDrags) {
        if (!(this->*drag.held)) continue;
        Picture* item = drag.item(*this);
        // screw[0] is null and heldScrewNo starts at 0, so a screw flag without a number ends
        // here.
        if (!item) return;
        item->setPosition(p);
        // The offset is added unscaled: with the pen at (600, 400) its marker stands at (730,
        // 530).
        if (drag.tip) (this->*drag.tip)->setPosition(p + drag.offset);
        if (drag.afterMove) (this->*drag.afterMove)();
        return;
    }
}

void Fibular_Fracture::touchEnded(const TouchPoint& touch) {
    if (isExitShow) return;
    dropHeldItem();
    engine::log("Pos_Tool7_Steach[%d]=(Vec2(POSX*%2.0f,POSY*%2.0f));", touchEndCount, touch.local.x,
                touch.local.y);
    ++touchEndCount;
}

// ---- pick-up ---------------------------------------------------------------------------

bool Fibular_Fracture::pick(Picture* item, bool& held, Vec2 p) {
    // Anything at 254 is refused here, which keeps moving and placed items out of reach. A picked
    // item stays at 255; it is the drop or the end of the line that lowers it.
    if (!holds(item, p) || item->getOpacity() != kPickable) return false;
    play("tool_pick_up.mp3");
    held = true;
    item->setLocalZOrder(heldZOrder);
    hintOverlay->HideHandHint();
    return true;
}

void Fibular_Fracture::pickFor(Vec2 p) {
    switch (toolNo) {
        case 1:
            // The bottle goes first, so where both boxes hold the touch the cotton stays where it
            // is.
            if (pick(spiritBottle, isBottleHeld, p)) {
                spiritBottle->setRotation(115);
                spiritBottle->runAction(RotateTo::create(0.5, 0));
            } else {
                pick(cotton, isCottonHeld, p);
            }
            break;
        case 2:
            // Once the last mark is injected the syringe's step is over: back at
            // rest or on its way out it is taken no more, or its release would
            // park it at the rest point, over the pen, for the rest of the level.
            if (!allAt(injectionMark, 0)) pick(syringe, isSyringeHeld, p);
            break;
        case 3:
            // The pen's eight dots leave drawProgress at 7 x 12 + 10 = 94. The scalpel's bars
            // count with the same field, so it has to start from 0 again.
            if (!pick(pen, isPenHeld, p) && pick(scalpel, isScalpelHeld, p)) drawProgress = 0;
            break;
        case 4:
            if (pick(clampOne, isClampOneHeld, p)) break;
            // The placed clamp is at 254, so the pick above has already refused it; this touch is
            // a tap and starts no drag.
            if (isClampOnePlaced && holds(clampOne, p) && clampOne->getOpacity() == kUnpickable) {
                clampOneTapped();
                break;
            }
            if (!pick(clampTwo, isClampTwoHeld, p)) pick(plate, isPlateHeld, p);
            break;
        case 5: pick(drill, isDrillHeld, p); break;
        // Steps 11 and 12 share this tool number. Screws set in their holes are at 254, so in step
        // 12 the loop finds nothing left to take.
        case 6:
            pick(screwDriver, isScrewDriverHeld, p);
            // The loop does not stop at a hit: where the boxes of two waiting screws overlap, the
            // higher number becomes the held one.
            for (int i = 1; i <= kHoles; ++i)
                if (pick(screw[i], isScrewHeld, p)) heldScrewNo = i;
            break;
        case 7: pick(needle, isNeedleHeld, p); break;
        case 8: pick(tubeTool, isTubeHeld, p); break;
        case 9: pick(tape, isTapeHeld, p); break;
    }
}

// ---- release -----------------------------------------------------------------------------

void Fibular_Fracture::dropHeldItem() {
    if (isBottleHeld)
        bottleDropped();
    else if (isCottonHeld)
        putBack(cotton, isCottonHeld, spiritPos[1]);
    if (isSyringeHeld) syringeDropped();
    // Dots already drawn keep their done value and drawProgress is kept too, so the next pick-up
    // carries on from the same dot.
    if (isPenHeld) putBack(pen, isPenHeld, restPos);
    // The scalpel, the needle and the tube tool stay held until their line is done.
    if (isClampOneHeld) return clampOneDropped();
    if (isClampTwoHeld) return clampTwoDropped();
    if (isPlateHeld) return plateDropped();
    if (isDrillHeld) return drillDropped();
    // Tested before the screw driver, as in kDrags, so that with both flags set the item dropped
    // is the one that followed the finger.
    if (isScrewHeld) return screwDropped();
    if (isScrewDriverHeld) return screwDriverDropped();
    if (isTapeHeld) return tapeDropped();
}

// `rest` is a design point and is scaled here; a point already passed through at() would be scaled
// twice. The item is at 254 for the half second of the flight and can be picked again only once it
// has landed.
void Fibular_Fracture::putBack(Picture* item, bool& held, Vec2 rest) {
    play("put.mp3");
    held = false;
    item->setOpacity(kUnpickable);
    item->runAction(chain({moveTo(kPutBackSeconds, at(rest)), fadeIn(0)}));
}

// `next` runs last in the chain, about a second after the line is done, so the following step
// starts when this tool has left the view.
void Fibular_Fracture::slideOut(Picture* tool, bool& held, void (*next)(Level&)) {
    held = false;
    tool->setOpacity(kUnpickable);
    const Vec2 out{at(restPos).x + kParkFarRight.x, at(restPos).y};
    tool->runAction(chain({delay(0.5), moveTo(0.5, out), fadeIn(0), call([this, next] { next(*this); })}));
}

// ---- the four lines ------------------------------------------------------------------------

const Level::Line Level::kPenLine = {
    &Level::isPenHeld, &Level::pen, &Level::penTip, [](Level& l, int i) { return l.lineDot[i]; },
    kLineDots, 255, 100, false, false, &Level::drawProgress, &Level::dottedLineBar, &Level::drawnLineBar,
    "penDraw.mp3", 1.04, false, [](Level& l) { l.step5Start(); },
};
// Works on the dots the pen left at 100. Dot 1 has to be at 50 before the first cut; after that
// each dot cut to 10 raises its neighbour to 50.
const Level::Line Level::kScalpelLine = {
    &Level::isScalpelHeld, &Level::scalpel, &Level::penTip, [](Level& l, int i) { return l.lineDot[i]; },
    kLineDots, 50, 10, true, false, &Level::drawProgress, &Level::drawnLineBar, &Level::cutLineBar,
    "Cutting.mp3", 0.55, false, [](Level& l) { l.startTool(4); },
};
// The stitches have no counter, so the bar pointers are never read and may be null.
const Level::Line Level::kNeedleLine = {
    &Level::isNeedleHeld, &Level::needle, &Level::needleTip, [](Level& l, int i) { return l.stitch[i]; },
    kStitches, 255, 254, false, true, nullptr, nullptr, nullptr,
    "Pluck.mp3", 0.97, false, [](Level& l) { l.startTool(8); },
};
const Level::Line Level::kTubeLine = {
    &Level::isTubeHeld, &Level::tubeTool, &Level::tubeTip, [](Level& l, int i) { return l.tubeDot[i]; },
    kLineDots, 255, 250, false, false, &Level::tubeProgress, nullptr, &Level::tubeBar,
    "Pluck.mp3", 0.97, true, [](Level& l) { l.startTool(9); },
};

// Called after every move of the held tool. It completes at most one checkpoint per call, then
// looks whether the whole line is done.
void Fibular_Fracture::trace(const Line& line) {
    Picture* const tip = this->*line.tip;
    auto point = [&](int i) { return line.checkpoint(*this, i); };
    for (int i = 1; i <= line.count; ++i) {
        Picture* checkpoint = point(i);
        // The lowest-numbered ready checkpoint under the tip decides. If the finger jumps from dot
        // 2 to dot 4, dot 4 is refused until the tip has gone back over dot 3.
        if (!meets(tip, checkpoint) || checkpoint->getOpacity() != line.ready) continue;
        // Only in order: a checkpoint counts once the one before it is done.
        if (i > 1 && point(i - 1)->getOpacity() != line.done) break;
        if (!line.soundOnFirstOnly || i == 1) throttledSound(line.sound, line.soundHold);
        checkpoint->setOpacity(line.done);
        if (line.raisesWhenDone) checkpoint->setLocalZOrder(2);
        if (line.marksNext && i < line.count) point(i + 1)->setOpacity(line.ready);
        if (line.counter) {
            int& counter = this->*line.counter;
            // Eight dots add up to 94, not 100, so the last one sends the bars to their ends
            // outright. After dot 3 the count is 36: the growing bar goes to 36 and the shrinking
            // one to 64.
            counter += i == line.count ? 10 : 12;
            const bool last = i == line.count;
            if (line.shrinking)
                (this->*line.shrinking)->runAction(ProgressTo::create(0.4, last ? 0.0f : 100.0f - counter));
            if (line.growing)
                (this->*line.growing)->runAction(ProgressTo::create(0.4, last ? 100.0f : float(counter)));
        }
        break;
    }
    for (int i = 1; i <= line.count; ++i)
        if (point(i)->getOpacity() != line.done) return;
    // Clears the held flag, so later moves no longer reach trace for this tool and the next step
    // is started once.
    slideOut(this->*line.tool, this->*line.held, line.next);
}
