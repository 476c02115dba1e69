/*
 * Builds the level's scene from tables of picture rows, then starts the first step. init() lays
 * the main view, its tools and the waiting clock directly on the level, then the close-up on
 * zoomLayer, whose scale of 0 keeps it out of sight until the last step on the leg. Pictures
 * needed later exist from the start, held back by scale, opacity, visibility or a place far to the
 * right, and the step handlers use those same values as their progress state. The small functions
 * at the end give the steps speech, sound, particles and the picking lock, which is simply an
 * action running on the background.
 */
#include "levels/level2/L2_Nail_Injury.h"

#include "app/globals.h"
#include "bridge/ActivityCall.h"
#include "bridge/TextToSpeechController.h"
#include "levels/common/Chains.h"
#include "levels/level2/Places.h"
#include "overlays/Particle.h"
#include "overlays/setting_penal.h"

using namespace engine;
using namespace chains;
using namespace level2;

namespace {

constexpr double kBannerPeriod = 0.5;
constexpr float kEngineScale = -1;  // no scale set: the engine's 1 on every window size

// One picture of a view, in creation order. `k` is the picture's scale in
// layout units (k · POSX, k · POSY); `unscaled` is added to the scaled place in
// points; `retexture`, when set, replaces the picture it was made from.
struct Row {
    // Address of the level member that receives the created picture. It is written during the
    // build, so the member has to outlive that call.
    engine::Picture** slot;
    const char* file;
    Vec2 at;
    // A k of 0 is a real scale, not "unset": the liquid drops start that way, and dropFalls()
    // later grows them to full size.
    float k = 1;
    int z = 0;
    int opacity = 255;
    const char* retexture = nullptr;
    Vec2 unscaled{};
};

// Creates the pictures in row order and stores each one through its slot, which must not be null.
// The second loop reaches the pictures through those slots, so it can run only once the first loop
// has filled them.
void buildRows(const ScreenFrame& frame, Node* parent, std::initializer_list<Row> rows) {
    for (const Row& r : rows) {
        Picture* picture = Picture::create(r.file);
        picture->setPosition(r.at.x * frame.POSX + r.unscaled.x, r.at.y * frame.POSY + r.unscaled.y);
        // The exact float comparison is sound here because -1 is a marker that is copied and never
        // calculated.
        if (r.k != kEngineScale) picture->setScale(r.k * frame.POSX, r.k * frame.POSY);
        picture->setOpacity(r.opacity);
        parent->addChild(picture, r.z);
        *r.slot = picture;
    }
    // Made first, re-textured after: the content size is the final picture's.
    for (const Row& r : rows)
        if (r.retexture) (*r.slot)->setTexture(r.retexture);
}

}  // namespace

// Nothing is built if the frame fails to initialise. The panels come first but stay on top through
// z-order 100, above the clock at 6 and the tools and zoom layer at 5.
bool L2_Nail_Injury::init() {
    if (!initFrame(kBannerPeriod)) return false;
    touchEndCount = 1;
    settingPanel = setting_penal::create();
    particleLayer = Particle::create();
    addChild(settingPanel, 100);
    addChild(particleLayer, 100);
    buildRows(*this, this, {
        {&bgPicture, "Ostrevane_Bg.png", {512, 384}},
        {&hintPicture, "NI_Hints1.png", {124, 323}, 1, 6},
    });
    // The texts must be in place before showNextTool() below, because starting a step speaks its
    // instruction.
    fillInstructions();
    buildMainView();
    buildMainTools();
    buildClock();
    buildZoomView();
    buildZoomTools();
    // Comes after all the builders: starting a step depends on which view is open, and
    // isZoomOpen() reads the scale of zoomLayer without a null check.
    showNextTool();
    finishFrame();
    TouchOn();
    return true;
}

// The level's own loops are stopped before the base class handles the exit.
void L2_Nail_Injury::onExit() {
    stopLoops();
    Framed::onExit();
}

// Keys 1 to 7 belong to the steps on the leg. The close-up's twenty texts start at 21, so its step
// n has key 20 + n: step 3 is "remove nail" under 23. Keys 8 to 20 are given no text.
void L2_Nail_Injury::fillInstructions() {
    static constexpr const char* kAntiseptic = "Drop antiseptic liquid on inujury";
    static constexpr const char* kOnCotton = "Drop antiseptic liquid on  cotton and rub it on injury";
    static constexpr std::pair<int, const char*> kTexts[] = {
        {1, "Remove glass pieces"},
        {2, "Apply spray"},
        {3, kAntiseptic},
        {4, "rub cotton bud"},
        {5, "apply bandage"},
        {6, "apply cream "},
        {7, "apply bandage on all injuries"},
        {21, kAntiseptic},
        {22, "rub cotton"},
        {23, "remove nail"},
        {24, kOnCotton},
        {25, "apply cream"},
        {26, "place new nail"},
        {27, "apply glue"},
        {28, "rub cotton"},
        {29, "apply white bandage"},
        {30, "rub ice cube on fingers"},
        {31, kOnCotton},
        {32, kAntiseptic},
        {33, "rub cotton"},
        {34, "remove nail"},
        {35, kOnCotton},
        {36, "apply cream"},
        {37, "place new nail"},
        {38, "apply glue"},
        {39, "rub cotton"},
        {40, "apply white bandage"},
    };
    for (const auto& [key, text] : kTexts) strInstruction[key] = text;
}

// Built in two stages, since the cream spots and round bandages take their places from blood marks
// that must already exist.
void L2_Nail_Injury::buildMainView() {
    buildRows(*this, this, {
        {&legPicture, "L2_Nail_Injury_Leg.png", {511, 386}, kEngineScale},
        {&bloodMark[1], "L2_Injury_BloodMark_1.png", {567, 527}},
        {&bloodMark[2], "L2_Injury_BloodMark_2.png", {451, 245}},
        {&bloodMark[3], "L2_Injury_BloodMark_3.png", {533, 301}},
        {&bloodMark[4], "L2_Injury_BloodMark_4.png", {475, 514}},
        {&bloodMark[5], "L2_Injury_BloodMark_5.png", {550, 181}},
        {&bloodMark[6], "L2_Injury_BloodMark_6.png", {537, 418}},
        {&glassPiece[1], "L2_Injury_Glass_1.png", {499, 526}},
        {&glassPiece[2], "L2_Injury_Glass_2.png", {430, 242}},
        {&glassPiece[3], "L2_Injury_Glass_3.png", {558, 294}},
        {&fungusMark[1], "L2_Injury_Fungle_1.png", {613, 419}},
        {&fungusMark[2], "L2_Injury_Fungle_2.png", {464, 165}},
        {&woundMark, "L2_Nail_Injury_big_mark_1.png", {477, 396}},
    });
    // getPosition() returns scaled points while a Row wants layout units, so the scale is divided
    // out before buildRows() multiplies it in again. The mark at 567 stands at 567 · POSX and is
    // handed over as 567. Without the division the scale would be applied twice. The opacity of 0
    // is also what creamSpotMove() and roundBandageMove() read as "not applied yet".
    for (int i = 1; i <= 6; ++i) {
        const Vec2 at = bloodMark[i]->getPosition();
        buildRows(*this, this, {
            {&creamSpot[i], "OV_Sur5_Cream.png", {at.x / POSX, at.y / POSY}, 1, 0, 0},
            {&roundBandage[i], "NI_RoundBandage.png", {at.x / POSX, at.y / POSY}, 1, 0, 0},
        });
    }
    creamSpot[5]->setRotation(80);
    // The unscaled offsets push the plate 500 and the tip marker 1000 points to the right,
    // whatever the window size. Both liquid drops have scale 0 and stay unseen until the
    // antiseptic step.
    buildRows(*this, this, {
        {&platePicture, "L2_Nail_Injury_Plate.png", {800, 248}, 1, 0, 255, nullptr, {500, 0}},
        // Behind the full-screen background: it is never seen, but its box decides the hits.
        {&tipMarker, "dot.png", {477, 396}, 1, -1, 255, nullptr, {1000, 0}},
        {&liquidDrop[1], "L2_Injury_yellow_liq.png", {464, 425}, 0},
        {&liquidDrop[2], "L2_Injury_yellow_liq.png", {462, 387}, 0},
        {&toeWound, "L2_Injury_2.png", {561, 461}},
        {&thumbPicture[1], "L2_Injury_Thumb_1.png", {467, 699}},
        {&thumbPicture[2], "L2_Injury_Thumb_1.png", {466, 698}, 1, 0, 255, "L2_Injury_Thumb_2.png"},
        {&thumbPicture[3], "L2_Injury_Thumb_1.png", {462, 657}, 1, 0, 255, "L2_Injury_Mark_1.png"},
        {&thumbPicture[4], "L2_Injury_Thumb_1.png", {463, 612}, 1, 0, 255, "L2_Nail_Injury_Fingure_mark_2.png"},
        {&toeMark, "L2_Injury_Mark_2.png", {580, 617}},
        {&fingerPicture[1], "L2_Nail_Injury_Fingure_mark_1.png", {627, 631}, 1, 0, 255,
         "L2_Nail_Injury_Fingure_1.png"},
        {&fingerPicture[2], "L2_Nail_Injury_Fingure_mark_1.png", {626, 630}, 1, 0, 255,
         "L2_Nail_Injury_Fingure_2.png"},
        {&fingerPicture[3], "L2_Nail_Injury_Fingure_mark_1.png", {617, 585}},
    });
}

// Entry 0 is null because tools are numbered from 1. The table's length has to equal that of
// mainTool, or the call to buildTools() does not compile.
void L2_Nail_Injury::buildMainTools() {
    static constexpr const char* kPictures[] = {
        nullptr,
        "L2_Nail_Injury_Plucker_1.png",
        "L2_Injury_Detol_1.png",
        "L2_Injury_RedLiq_1.png",
        "NL2_Tool6.png",
        "L2_Nail_Injury_Bandage.png",
        "OV_Tool7.png",
        "NI_RoundBandage.png",
    };
    // The main tools share one resting place, while each close-up tool gets its own from
    // kZoomRest.
    for (int i = 1; i <= kMainTools; ++i) restPos[i] = kMainRest;
    buildTools(mainTool, restPos, kPictures, 0);
}

// N is deduced from the tools, the rests and the picture table together, so a table with one entry
// too few is a compile error, not a read past its end. Slot 0 is skipped throughout and stays
// null.
template <std::size_t N>
void L2_Nail_Injury::buildTools(std::array<Picture*, N>& tools, const std::array<Vec2, N>& rest,
                                const char* const (&pictures)[N], int madeFrom) {
    for (std::size_t i = 1; i < N; ++i) {
        // With madeFrom 0, tool 3 is made from "OV_Tool3.png"; with madeFrom 1, every tool is made
        // from "OV_Tool1.png".
        tools[i] = Picture::create("OV_Tool" + std::to_string(madeFrom != 0 ? madeFrom : static_cast<int>(i)) + ".png");
        tools[i]->setScale(POSX, POSY);
        addChild(tools[i], 5);
        // Only the height of the rest is used here; the x is the common parking place at 1500
        // scaled.
        tools[i]->setPosition(parked(rest[i].y));
    }
    for (std::size_t i = 1; i < N; ++i) tools[i]->setTexture(pictures[i]);
}

// The whole clock hides behind the layer's scale of 0, so openClock() can show it and put it away
// with a single scale action.
void L2_Nail_Injury::buildClock() {
    clockLayer = Layer::create();
    clockLayer->setScale(0);
    addChild(clockLayer, 6);
    buildRows(*this, clockLayer, {
        {&clockFace, "NI_clockBG.png", {512, 384}},
        {&clockHand[1], "NI_clock1.png", {512, 380}},
        {&clockHand[2], "NI_clock2.png", {510, 391}},
        {&clockHand[3], "NI_clock3.png", {512, 378}},
    });
    // Anchors close to one end make a hand swing around that end instead of turning about its
    // middle. openClock() rotates hands 2 and 3.
    clockHand[1]->setAnchorPoint({0.5f, 0.05f});
    clockHand[2]->setAnchorPoint({0.5f, 0.99f});
    clockHand[3]->setAnchorPoint({0.5f, 0.85f});
}

// The children are placed in the layer's coordinates, so they appear together when
// roundBandageMove() scales the layer to 1.
void L2_Nail_Injury::buildZoomView() {
    zoomLayer = Layer::create();
    zoomLayer->setScale(0);
    // The background's row adds 10 to its height to make up for this shift: with POSY at 1 it
    // stands at 394 - 10 = 384, the middle of the layout.
    zoomLayer->setPosition(0, -10);
    addChild(zoomLayer, 5);

    // The home points are kept in a member because the arrows themselves never stop moving, so
    // their current position is no reliable reference.
    rashArrowPos[2] = design(624, 616);
    rashArrowPos[3] = design(781, 384);
    buildRows(*this, zoomLayer, {
        {&zoomBg, "Ostrevane_Bg.png", {512, 384 + 10}},
        {&zoomFoot, "NI_Zoom_Foot.png", {513, 394}},
        {&rashArrow[2], "InjurtHntArrow.png", {624, 616}, 0.8f},
        {&rashArrow[3], "InjurtHntArrow.png", {781, 384}, 0.8f},
        {&thumbLiquid, "L2_Injury_Thumb_Yellow_1.png", {391, 500}, 1, 0, 0},
        {&fingerLiquid, "L2_Injury_Thumb_Yellow_2.png", {700, 332}, 1, 0, 0},
        {&redSwelling, "NI_Zoom_Red.png", {569, 86}},
        {&thumbSkin, "NI_Zoom_ThumbSkin.png", {359, 613}},
        {&thumbNail, "NI_Zoom_ThumbNail1.png", {360, 611}, 1, 4},
        {&rash[1], "NI_Zoom_Rashes1.png", {364, 525}},
        {&rash[2], "NI_Zoom_Rashes2.png", {610, 432}},
        {&rash[3], "NI_Zoom_Rashes3.png", {770, 285}},
        {&zoomInjury[1], "NI_Zoom_Injury1.png", {352, 433}},
        {&zoomInjury[2], "NI_Zoom_Injury2.png", {693, 366}},
        {&fingerSkin, "NI_Zoom_FingerSkin.png", {716, 462}},
        {&fingerNail, "NI_Zoom_FingerNail1.png", {716, 461}, 1, 4},
        {&zoomCream[1], "OV_Sur5_Cream.png", {354, 433}, 1, 0, 0},
        {&gluePatch[1], "NI_Zoom_Glue1.png", {359, 601}, 1, 10, 0},
        {&whiteBandage[1], "NI_Zoom_Patto1.png", {336, 569}, 1, 5},
        {&zoomCream[2], "OV_Sur5_Cream.png", {699, 369}, 1, 0, 0},
        {&gluePatch[2], "NI_Zoom_Glue2.png", {716, 461}, 1, 10, 0},
        {&whiteBandage[2], "NI_Zoom_Patto2.png", {693, 439}, 1, 5},
        {&thumbDrop[1], "L2_Injury_yellow_liq.png", {293, 598}, 0},
        {&thumbDrop[2], "L2_Injury_yellow_liq.png", {294, 544}, 0},
        {&thumbDrop[3], "L2_Injury_yellow_liq.png", {425, 586}, 0},
        {&thumbDrop[4], "L2_Injury_yellow_liq.png", {415, 510}, 0},
        {&fingerDrop[1], "L2_Injury_yellow_liq.png", {683, 436}, 0},
        {&fingerDrop[2], "L2_Injury_yellow_liq.png", {687, 379}, 0},
        {&fingerDrop[3], "L2_Injury_yellow_liq.png", {740, 425}, 0},
        {&fingerDrop[4], "L2_Injury_yellow_liq.png", {728, 348}, 0},
    });
    // Each arrow rises 20 layout units and returns to its stored home, 1.6 s a round. Both moves
    // have absolute targets, so the bobbing cannot drift.
    for (int i : {2, 3}) {
        Picture* arrow = rashArrow[i];
        const Vec2 at = rashArrowPos[i];
        arrow->setRotation(90);
        arrow->setVisible(false);
        // They bob from the build on, shown or not.
        arrow->runAction(RepeatForever::create(
            chain({moveTo(0.8, {at.x, at.y + 20 * POSY}), moveTo(0.8, at)})));
    }
    whiteBandage[1]->setVisible(false);
    whiteBandage[2]->setVisible(false);
}

void L2_Nail_Injury::buildZoomTools() {
    static constexpr const char* kPictures[] = {
        nullptr,
        "L2_Injury_RedLiq_1.png", "NL2_Tool6.png",         "NFI_Zoom_Tool6_2.png", "NInj_Zoom_Tool3.png",
        "Img_Zoom_Tool13.png",    "NFI_Zoom_Tool6_2.png",  "OV_Surgery5Tool1.png", "NI_Zoom_Cotton.png",
        "NI_Zoom_Patto1.png",     "OV_Tool8_2.png",        "NInj_Zoom_Tool3.png",  "L2_Injury_RedLiq_1.png",
        "NL2_Tool6.png",          "NFI_Zoom_Tool6_2.png",  "NInj_Zoom_Tool3.png",  "Img_Zoom_Tool13.png",
        "NFI_Zoom_Tool6_2.png",   "OV_Surgery5Tool1.png",  "NI_Zoom_Cotton.png",   "NI_Zoom_Patto2.png",
    };
    // The rests are stored in a member as well, since slideOut() needs their heights long after
    // the build.
    for (int i = 1; i <= kZoomTools; ++i) zoomRestPos[i] = kZoomRest[i];
    // These tools become children of the level, not of zoomLayer. The layer's scale therefore does
    // not hide them; their parking place does.
    buildTools(zoomTool, zoomRestPos, kPictures, 1);

    // These do belong to zoomLayer. The green drop waits at scale 0, the plate and the two new
    // nails at x 1500, beyond the right edge of the layout.
    buildRows(*this, zoomLayer, {
        {&cottonPad, "NI_Zoom_Cotton.png", kPadAway, 1, 5, 250},
        {&greenDrop, "NFI_GreenDrop.png", kGreenDropRest, 0, 5},
        {&zoomPlate, "L2_Nail_Injury_Plate.png", {1500, 211}},
        {&newNail[1], "NI_Zoom_ThumbNail2.png", {1500, 217}},
        {&newNail[2], "NI_Zoom_ThumbNail2.png", {1500, 217}, 1, 0, 255, "NI_Zoom_FingerNail2.png"},
    });
}

// ---- small services of every step ---------------------------------------------------

bool L2_Nail_Injury::isZoomOpen() const { return zoomLayer->getScale() == 1.0f; }

// Any action on the background counts, so an animation run there for another reason blocks picking
// too, as the spray's puffs do.
bool L2_Nail_Injury::isBusy() const { return bgPicture->getNumberOfRunningActions() > 0; }

void L2_Nail_Injury::speak(int key) {
    // Index 0 exists in the array but is no valid key. With 61 entries the last accepted key is
    // 60, and others are silently ignored.
    if (key < 1 || key >= static_cast<int>(strInstruction.size())) return;
    TextToSpeechController::text_To_Speech(strInstruction[key].c_str(), strVocalLang);
}

void L2_Nail_Injury::burst(Vec2 at, float delaySeconds) { particleLayer->showParticle(at, false, delaySeconds); }

// Locks overlap and do not add up: each is its own action, so the one ending last decides. A lock
// of 0.5 s followed at once by one of 3 s blocks picking for 3 s.
void L2_Nail_Injury::busyLock(double seconds) { bgPicture->runAction(delay(seconds)); }

void L2_Nail_Injury::playOnce(const char* file) { Director::get().audio().playEffect(file); }

void L2_Nail_Injury::tapSound() { playOnce("pop_13.mp3"); }

// This switches the Director's input as a whole, unlike busyLock(), which holds back picking
// alone.
void L2_Nail_Injury::TouchOn() { Director::get().input().setEnabled(true); }

void L2_Nail_Injury::TouchOff() { Director::get().input().setEnabled(false); }

void L2_Nail_Injury::showMore() { activity::showMore(); }
