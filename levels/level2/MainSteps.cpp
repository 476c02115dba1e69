// The seven steps on the leg: glass, spray, antiseptic, cotton bud, bandage (and
// the waiting clock after it), cream and round bandages, whose end opens the
// zoom view. Each runs on touch moved while its tool is held, after the tool and
// the tip marker have followed the finger.
#include "engine/engine.h"
#include "levels/common/Chains.h"
#include "levels/level2/L2_Nail_Injury.h"
#include "levels/level2/Places.h"
#include "overlays/setting_penal.h"

using namespace engine;
using namespace chains;
using namespace level2;

// Six frames of 0.3 s make 1.8 s, a length the callers' locks and delays have to allow for. The
// action is only created here; the caller runs it as part of a chain.
Action* L2_Nail_Injury::squeeze(const char* pressed, const char* released) {
    return Animate::create({pressed, released, pressed, released, pressed, released}, 0.3);
}

// The drop must still be at scale 0, which hides it during the wait. Its resting point is read
// when the call is made, so nothing else should move it meanwhile. With a wait of 0.8 it is full
// size and sounds at 1.0 s, and has run down at 1.5 s.
void L2_Nail_Injury::dropFalls(Picture* drop, double wait) {
    const Vec2 at = drop->getPosition();
    drop->runAction(chain({delay(wait), ScaleTo::create(0.2, POSX, POSY), call([this] { playOnce("5.drop.mp3"); }),
                           moveTo(0.5, {at.x, at.y - 10})}));
}

// The lock and the next step are timed separately. With lock 1 and next 0.5, as in
// liquidRubMove(), the new tool may already slide in while picking waits another half second. A
// null tool is allowed and means that nothing has to leave.
void L2_Nail_Injury::endStep(Picture* tool, double lock, double next) {
    isToolHeld = false;
    busyLock(lock);
    if (tool) tool->runAction(slideOut(tool));
    scheduleOnce<&L2_Nail_Injury::showNextTool>(next);
}

// Finds the tool by pointer to learn its resting height, and returns the move without running it,
// so callers can put it after a delay. The tool must not be null, because the fallback reads its
// position.
Action* L2_Nail_Injury::slideOut(const Picture* tool) const {
    for (int i = 1; i <= kMainTools; ++i)
        if (tool == mainTool[i]) return moveTo(0.5, parked(restPos[i].y));
    for (int i = 1; i <= kZoomTools; ++i)
        if (tool == zoomTool[i]) return moveTo(0.5, parked(zoomRestPos[i].y));
    // A picture that is in neither tool array leaves at the height it has now.
    return moveTo(0.5, {kParkX * POSX, tool->getPositionY()});
}

// ---- step 1: glass pieces ---------------------------------------------------------------

void L2_Nail_Injury::glassMove(Vec2, Vec2) {
    // Opacity 255 means "still in the leg". Setting it to 254 looks the same but keeps a piece
    // from being counted twice, and the return limits a move to one piece.
    for (int i = 1; i <= 3; ++i) {
        Picture* piece = glassPiece[i];
        if (!meets(tipMarker, piece) || piece->getOpacity() != 255) continue;
        Picture* plucker = mainTool[1];
        ++glassCount;
        plucker->setTexture("L2_Nail_Injury_Plucker_2.png");
        // This ends the drag but leaves heldToolNo set, which the callback below still needs.
        isToolHeld = false;
        piece->setOpacity(254);
        // Lifts the piece above the pictures at z-order 0 while it stays below the tools at 5.
        piece->setLocalZOrder(2);
        playOnce("pluck (2).mp3");
        busyLock(0.5);
        // The piece and the tip marker go to the same point, with the plucker 64 layout units
        // lower. With POSY at 1 they end at 284 and 220.
        const Vec2 held = overPlate(364);
        plucker->runAction(moveTo(0.5, overPlate(300)));
        piece->runAction(moveTo(0.5, held));
        // The number is read half a second later, when it may have changed. The range check keeps
        // out 0, whose slot is null, and close-up numbers beyond the main tools.
        tipMarker->runAction(chain({moveTo(0.5, held), call([this] {
                                        if (heldToolNo >= 1 && heldToolNo <= kMainTools)
                                            mainTool[heldToolNo]->setTexture("L2_Nail_Injury_Plucker_1.png");
                                    })}));
        // The wait of 1 s lets the half-second moves above finish, then plate, plucker and pieces
        // leave together in 2 s. That is the 3 s used for both the lock and the next step.
        if (glassCount == 3) {
            busyLock(3);
            const Vec2 away{800 * POSX + 500, 300 * POSY};
            platePicture->runAction(
                chain({delay(1), EaseBackOut::create(moveTo(2, {800 * POSX + 500, 248 * POSY}))}));
            plucker->runAction(chain({delay(1), EaseBackOut::create(moveTo(2, away))}));
            for (int k = 1; k <= 3; ++k)
                glassPiece[k]->runAction(chain({delay(1), EaseBackOut::create(moveTo(2, away))}));
            scheduleOnce<&L2_Nail_Injury::showNextTool>(3);
        }
        return;
    }
}

// ---- step 2: fungus marks --------------------------------------------------------------------

void L2_Nail_Injury::sprayMove(Vec2, Vec2) {
    // Uses the same 255 to 254 marking as the glass, so a mark that is already fading cannot be
    // sprayed again.
    for (int i = 1; i <= 2; ++i) {
        Picture* mark = fungusMark[i];
        if (!meets(tipMarker, mark) || mark->getOpacity() != 255) continue;
        Picture* spray = mainTool[2];
        ++fungusCount;
        isToolHeld = false;
        mark->setOpacity(254);
        // The three puffs run on the background, so they also lock picking for 2 s.
        bgPicture->runAction(chain({delay(0.5), Repeat::create(chain({call([this] { playOnce("2.Spray.mp3"); }),
                                                                      delay(0.5)}),
                                                               3)}));
        const Vec2 at = mark->getPosition();
        spray->runAction(chain({moveTo(0.5, {at.x - 80, at.y + 20}),
                                squeeze("L2_Injury_Detol_2.png", "L2_Injury_Detol_1.png"),
                                moveTo(0.5, overPlate(300))}));
        mark->runAction(chain({delay(0.5), fadeOut(2.5)}));
        tipMarker->runAction(moveTo(0.5, overPlate(364)));
        if (fungusCount == 2) {
            // Through the spray's way out: taken up on it, the spray would be put
            // back in the view, over the next tool.
            busyLock(4.3);
            // The wait of 2.3 s covers the approach (0.5) and the squeeze (1.8). With the 2 s way
            // out this gives the 4.3 s of the lock and of the next step's start.
            spray->runAction(chain({delay(2.3), EaseBackOut::create(moveTo(2, outRight()))}));
            scheduleOnce<&L2_Nail_Injury::showNextTool>(4.3);
        }
        return;
    }
}

// ---- step 3: antiseptic on the wound -------------------------------------------------------------

void L2_Nail_Injury::woundDropperMove(Vec2, Vec2) {
    // The step happens once: the opacity drops to 254 right away, so later moves fail this test
    // even before the fade begins.
    if (!meets(tipMarker, woundMark) || woundMark->getOpacity() != 255) return;
    Picture* dropper = mainTool[3];
    isToolHeld = false;
    woundMark->setOpacity(254);
    busyLock(3);
    // The dropper is squeezed from 0.5 to 2.3 s, and both drops begin to appear inside that span.
    dropFalls(liquidDrop[1], 0.8);
    dropFalls(liquidDrop[2], 1.0);
    const Vec2 wound = woundMark->getPosition();
    dropper->runAction(chain({moveTo(0.5, {wound.x - 100, wound.y + 10}),
                              squeeze("L2_Injury_RedLiq_2.png", "L2_Injury_RedLiq_1.png"),
                              moveTo(0.5, outRight())}));
    // The fade ends at 1 + 2 = 3 s, exactly when the next tool is called.
    woundMark->runAction(chain({delay(1), fadeTo(2, 150)}));
    tipMarker->runAction(moveTo(0.5, overPlate(364)));
    scheduleOnce<&L2_Nail_Injury::showNextTool>(3);
}

// ---- step 4: rubbing the liquid off ------------------------------------------------------------------

void L2_Nail_Injury::liquidRubMove(Vec2, Vec2) {
    // Asked for on every move with the cotton bud, whether or not it touches a drop; the throttle
    // keeps the sound from piling up.
    throttledSound("6.cotton rub.mp3", 0.63);
    for (int i = 1; i <= 2; ++i) {
        Picture* drop = liquidDrop[i];
        // A cleared drop has scale 0 and is skipped from then on.
        if (!meets(tipMarker, drop) || drop->getScale() == 0) continue;
        // Each move over a drop takes 2 off its opacity. From 255 it reaches 1 after 127 moves,
        // and the next one falls through to the clearing below. Because of the return, overlapping
        // drops are rubbed off one after the other.
        if (drop->getOpacity() >= 3) {
            drop->setOpacity(drop->getOpacity() - 2);
            return;
        }
        // Each cleared drop darkens the wound again, and its burst is on the wound.
        woundMark->setOpacity(180);
        drop->setScale(0);
        ++liquidCount;
        burst(woundMark->getPosition());
        if (liquidCount == 2) endStep(mainTool[4], 1, 0.5);
        return;
    }
}

// ---- step 5: bandage, then the waiting clock ------------------------------------------------------------

void L2_Nail_Injury::bandageMove(Vec2, Vec2) {
    // No opacity test is needed here: ending the drag and the long lock keep the step from running
    // twice.
    if (!meets(tipMarker, woundMark)) return;
    isToolHeld = false;
    mainTool[5]->runAction(chain({JumpTo::create(0.5, design(kBandageOnWound), 30, 1),
                                  call([this] { playOnce("5.band_aid_in.mp3"); })}));
    // Long enough to cover the whole clock: nothing is picked until step 6 is ready.
    busyLock(25);
    // Opens the clock just as the bandage lands after its 0.5 s jump.
    scheduleOnce<&L2_Nail_Injury::openClock>(0.5);
}

// Three chains run side by side and agree only through their numbers. The clock takes 1 s to grow,
// the hands wait that second and turn for 20 s, and the loop sounds for the same 20 s. Changing
// one duration means changing the others, as well as the 25 s lock in bandageMove(), which has to
// outlast the roughly 22 s from landing the bandage to the next step.
void L2_Nail_Injury::openClock() {
    clockLayer->runAction(chain({
        EaseBackOut::create(ScaleTo::create(1, POSX, POSY)),
        call([this] { clockSndId = playLooped("7.Time clock.mp3"); }),
        delay(20),
        call([this] { Director::get().audio().stopEffect(clockSndId); }),
        EaseBackIn::create(scaleTo(0.5, 0)),
    }));
    // 1800 degrees are five full turns, one every 4 s.
    clockHand[3]->runAction(chain({delay(1), RotateBy::create(20, 1800)}));
    // This hand carries the end of the wait: clockDone() runs when it stops, while the clock is
    // still shrinking.
    clockHand[2]->runAction(chain({delay(1), RotateTo::create(20, 30), call([this] { clockDone(); })}));
}

// Scaling the wound to 0 removes it for good. The next step starts after 0.5 s, the time the
// bandage needs to slide out.
void L2_Nail_Injury::clockDone() {
    woundMark->setScale(0);
    // The bandage's number is still held: nothing could be picked during the clock.
    if (heldToolNo >= 1 && heldToolNo <= kMainTools) mainTool[heldToolNo]->runAction(slideOut(mainTool[heldToolNo]));
    scheduleOnce<&L2_Nail_Injury::showNextTool>(0.5);
}

// ---- step 6: cream spots --------------------------------------------------------------------------------

void L2_Nail_Injury::creamSpotMove(Vec2, Vec2) {
    // Opacity 0 marks a free spot. It stays 0 for another 0.3 s after the hit, but with the drag
    // ended and picking locked for 1.2 s the spot cannot be counted again.
    for (int i = 1; i <= 6; ++i) {
        Picture* spot = creamSpot[i];
        if (!meets(tipMarker, spot) || spot->getOpacity() != 0) continue;
        Picture* tube = mainTool[6];
        busyLock(1.2);
        isToolHeld = false;
        tube->setTexture("OV_Tool7_2.png");
        playOnce("4.cream put.mp3");
        // Offsets in points from the spot to the tube's position. A spot at (567, 527) sends the
        // tube to (657, 541) and then, while the cream fades in, to (670, 602).
        const Vec2 p = spot->getPosition() + Vec2{90, 14};
        tube->runAction(chain({moveTo(0.3, p), moveTo(0.8, p + Vec2{13, 61})}));
        spot->runAction(chain({delay(0.3), fadeIn(0.8)}));
        ++creamCount;
        burst(spot->getPosition(), 1.1f);
        if (creamCount == 6) {
            // At 1.1 s the last spot has just reached full opacity. Then all the cream vanishes
            // and the blood marks stay behind, dimmed to 150.
            for (int k = 1; k <= 6; ++k) {
                Picture* each = creamSpot[k];
                Picture* mark = bloodMark[k];
                each->runAction(chain({delay(1.1), call([each] { each->setOpacity(0); })}));
                mark->runAction(chain({delay(1.1), call([mark] { mark->setOpacity(150); })}));
            }
            // Starts when the tube's own chain (0.3 + 0.8) is over, so the two moves do not pull
            // against each other.
            tube->runAction(chain({delay(1.1), slideOut(tube)}));
            busyLock(1.6);  // until the tube is out
            resetSndAfter(1.6);
            scheduleOnce<&L2_Nail_Injury::showNextTool>(1.6);
        }
        return;
    }
}

// ---- step 7: round bandages; the zoom view opens ------------------------------------------------------------

void L2_Nail_Injury::roundBandageMove(Vec2, Vec2) {
    Picture* tool = mainTool[7];
    // Every bandage under the tip counts in the same move.
    for (int i = 1; i <= 6; ++i) {
        Picture* bandage = roundBandage[i];
        if (!meets(tipMarker, bandage) || bandage->getOpacity() != 0) continue;
        isToolHeld = false;
        busyLock(0.5);
        // An opacity of 1 claims the place at once, so it fails the test for 0 on later moves,
        // while the bandage still looks absent until the tool lands on it.
        bandage->setOpacity(1);
        // After the jump the tool is set back to its rest, ready to be picked up for the next
        // wound.
        tool->runAction(chain({JumpTo::create(0.5, bandage->getPosition(), 30, 1),
                               call([this] { playOnce("5.band_aid_in.mp3"); }), place(design(kMainRest))}));
        bandage->runAction(chain({delay(0.5), call([bandage] { bandage->setOpacity(255); })}));
        if (++bandageCount != 6) continue;
        // The bandages and the blood marks beneath them are cleared by both opacity and scale,
        // before the close-up begins to grow at 1.6 s.
        for (int k = 1; k <= 6; ++k)
            for (Picture* each : {roundBandage[k], bloodMark[k]})
                each->runAction(chain({delay(1.1), call([each] {
                                           each->setOpacity(0);
                                           each->setScale(0);
                                       })}));
        tool->runAction(chain({delay(0.5), call([tool] { tool->setScale(0); })}));
        resetSndAfter(1.6);
        // showNextTool() has to follow the scaling, not run beside it. It advances the number of
        // the open view, and isZoomOpen() accepts nothing but a scale of exactly 1; called
        // earlier, it would take the leg for the open view.
        zoomLayer->runAction(chain({delay(1.6), EaseBackOut::create(scaleTo(0.3, 1)), call([this] { showNextTool(); })}));
    }
}
