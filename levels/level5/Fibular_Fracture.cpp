/*
 * Builds the level's whole view from tables of picture rows and starts each tool's part of the
 * operation. Pictures are placed by design point times the layout factors, plus an unscaled shift
 * that parks most tools off to the side. init builds the items of step 1, starts tool 1, then
 * builds the rest. Later starts come from the step handlers, which call startTool at the end of an
 * item's last movement; toolinitAction then shows the hint, speaks the text and slides the tool
 * in. Steps in between, such as rubbing the leg, are started by their own handlers.
 */
#include "levels/level5/Fibular_Fracture.h"

#include "app/globals.h"
#include "bridge/TextToSpeechController.h"
#include "levels/common/Chains.h"
#include "overlays/Hint.h"
#include "overlays/Particle.h"
#include "overlays/setting_penal.h"

using namespace engine;
using namespace chains;
using namespace level5;

namespace {

constexpr double kBannerPeriod = 1.0;
constexpr double kSlideInSeconds = 1.0;

// How a picture's scale follows the layout factors.
enum class Fit {
    Stretch,  // (kx POSX, ky POSY)
    Plain,    // (kx, ky) on every window size
};

struct Scale {
    Fit fit;
    float kx, ky;
};
constexpr Scale stretch(float k) { return {Fit::Stretch, k, k}; }
constexpr Scale stretch(float kx, float ky) { return {Fit::Stretch, kx, ky}; }
constexpr Scale plain(float k) { return {Fit::Plain, k, k}; }

// One picture of the view, in creation order: its design point plus an unscaled shift.
struct Row {
    // Address of the level's member that buildRows fills, so a table row both describes a picture
    // and says where its pointer is kept.
    Fibular_Fracture::Picture** slot;
    const char* file;
    Vec2 at;
    // Added after scaling, so a parked tool is the same number of points from its place on every
    // window size.
    Vec2 shift;
    Scale scale;
    int z;
};

// Rows of one numbered family (marks, dots, stitches): picture i at place(i).
template <int N, class Place>
void family(std::array<Picture*, N + 1>& slots, const char* file, Scale scale, int z, Place place,
            std::vector<Row>& rows) {
    // Slot 0 is never filled, so every loop over a family has to start at 1.
    for (int i = 1; i <= N; ++i) {
        const auto [at, shift] = place(i);
        rows.push_back({&slots[i], file, at, shift, scale, z});
    }
}

}  // namespace

// The order matters: buildRows multiplies by the layout factors, the first step start speaks a
// text and uses the hint overlay, and buildTools places most tools relative to restPos. Each of
// these has to be ready before the call that reads it.
bool Fibular_Fracture::init() {
    if (!Layer::init()) return false;
    storeRectadsOff();
    listenBackKey();
    computeLayoutFactors();
    touchEndCount = 1;
    heldZOrder = 50;
    fillInstructions();
    restPos = kRestPos;

    hintOverlay = Hint::create();
    addChild(hintOverlay, 100);
    settingPanel = setting_penal::create();
    addChild(settingPanel, 500);
    applyBannerAndRefresh(kBannerPeriod);
    setTag(kScreenTag);
    Director::get().audio().stopBackgroundMusic();
    particleLayer = Particle::create();
    addChild(particleLayer, 100);

    buildStepOneItems();
    // Step 1 starts before the other tools exist; it touches none of them.
    toolNo = 1;
    toolinitAction();
    buildTools();

    finishFrame();
    // Touch input is switched on last, when every picture built here exists.
    TouchOn();
    return true;
}

void Fibular_Fracture::TouchOn() { Director::get().input().setEnabled(true); }

// The index is the text number passed to speak and held in kToolStarts, so inserting a line shifts
// every later number. The empty entry keeps the numbering 1-based and is not copied.
void Fibular_Fracture::fillInstructions() {
    static constexpr const char* kTexts[] = {
        "",
        "Apply Spirit on Cotton",
        "Rub the cotton on leg",
        "Apply Injection on given mark",
        "Draw on given dotted line",
        "Cut the skin from right to left",
        "Drag and Drop Bone clamp to center of skin cut",
        "Tap on Bone Clamp for exposed the Fibular",
        "Drag and Drop Bone clamp inside the Fibular",
        "Put Plate on Fibular",
        "Make Hole by using Drill Machine",
        "Drag Screw into Hole",
        "Fit the screw by using screw driver",
        "Take stitches using niddle",
        "Apply tube stitches",
        "Apply tap on stitches",
    };
    for (std::size_t i = 1; i < std::size(kTexts); ++i) strInstruction[i] = kTexts[i];
}

namespace {

// Creates, places and scales one picture per row, then stores it in its slot. With both layout
// factors at 0.5, the background at (512, 384) lands at (256, 192), while the hint picture's shift
// of -1000 stays -1000.
void buildRows(Fibular_Fracture& level, const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        Picture* picture = Picture::create(r.file);
        picture->setPosition(r.at.x * level.POSX + r.shift.x, r.at.y * level.POSY + r.shift.y);
        if (r.scale.fit == Fit::Stretch)
            picture->setScale(r.scale.kx * level.POSX, r.scale.ky * level.POSY);
        else
            picture->setScale(r.scale.kx, r.scale.ky);
        level.addChild(picture, r.z);
        *r.slot = picture;
    }
}

}  // namespace

void Fibular_Fracture::buildStepOneItems() {
    std::vector<Row> rows = {
        {&bgPicture, "Fibular_Fracture_Bg2.png", {512, 384}, {}, stretch(1), 0},
        {&hintPicture, "FF_Tool_Hint_1.png", kHintRest, {-1000, 0}, stretch(1), 0},
    };
    // Points 1 to 3 are the rests of cotton, bottle and drop; bottleDropped uses 4 and 5 as the
    // targets of the bottle and the falling drop.
    for (int i = 1; i <= 5; ++i) spiritPos[i] = kSpiritPos[i];
    rows.push_back({&cotton, "FF_Tool_1_1.png", spiritPos[1], kSpiritPark, stretch(1), 0});
    rows.push_back({&spiritBottle, "FF_Tool_1_2.png", spiritPos[2], kSpiritPark, stretch(1), 0});
    rows.push_back({&spiritDrop, "FF_Tool_1_3.png", spiritPos[3], kSpiritPark, stretch(1), 0});
    // Behind the background (z -1) until step 2 raises them.
    family<kRubMarks>(rubMark, "dot.png", stretch(1), -1, [](int i) { return std::pair{kRubMarkPos[i], Vec2{}}; },
                      rows);
    buildRows(*this, rows);

    // Opacity doubles as the mark of what may be picked up. All three items are closed first and
    // the bottle is opened again below; the cotton has to wait for step2Start.
    for (Picture* item : {cotton, spiritBottle, spiritDrop}) item->setOpacity(kUnpickable);
    // Stays invisible until bottleDropped scales it up to 1 during its fall.
    spiritDrop->setScale(0.0f);
    // The tilt of the resting bottle; bottleDropped turns it back to the same 115 when it misses
    // the cotton.
    spiritBottle->setRotation(115);
    spiritBottle->setOpacity(kPickable);
}

// The bar grows only horizontally, from the edge named by the midpoint's x: 0 is the left edge, 1
// the right. It starts at 0 percent, so nothing shows until a step raises it.
Fibular_Fracture::Bar* Fibular_Fracture::addBar(const char* file, Vec2 midpoint) {
    Bar* bar = ProgressBar::create(Picture::create(file));
    bar->setMidpoint(midpoint);
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    bar->setPosition(at(kBarPos));
    addChild(bar);
    return bar;
}

void Fibular_Fracture::buildTools() {
    for (int i = 1; i <= kInjections; ++i) injectionPos[i] = kInjectionPos[i], syringePos[i] = kSyringePos[i];
    // The tip marker is a separate small picture at z -1, behind the background. It stays unseen,
    // yet its bounding box still serves the overlap tests, so a drop counts by the tip and not by
    // the whole tool.
    buildRows(*this, {
        {&syringe, "FF_Tool_2_2.png", restPos, kParkRight, stretch(1), 0},
        {&syringeTip, "dot.png", restPos, kParkRight, stretch(0.7f), -1},
    });
    std::vector<Row> marks;
    family<kInjections>(injectionMark, "dot.png", stretch(1), -1,
                        [this](int i) { return std::pair{injectionPos[i], Vec2{}}; }, marks);
    buildRows(*this, marks);

    dottedLineBar = addBar("FF_Tool_3_1.png", {0, 0});
    // Fills from the right while the pen draws; step5Start moves the midpoint to the left edge
    // before the cut.
    drawnLineBar = addBar("FF_Tool_3_2.png", {1, 0});
    cutLineBar = addBar("FF_Tool_3_4.png", {1, 0});

    std::vector<Row> rows = {
        {&pen, "FF_Tool_3_5.png", restPos, kParkRight, stretch(1), 0},
        {&penTip, "dot.png", restPos, kParkRight, stretch(0.7f), -1},
        {&scalpel, "FF_Tool_3_6.png", restPos, kParkRight, stretch(1), 0},
    };
    family<kLineDots>(lineDot, "dot.png", stretch(0.8f), -1, [](int i) {
        return std::pair{Vec2{kLineDotX[i], kLineDotY}, Vec2{-kLineDotShift[i], 0}};
    }, rows);
    // The cut and the bone are hidden by scale 0 until steps 6 and 7 show them.
    rows.push_back({&cutTarget, "FF_Tool_4_4.png", kCutPos, {}, plain(0), 0});
    // Scale 0 is also a state: clampOneTapped goes on only while it is 0, which makes the tap
    // count once.
    rows.push_back({&boneView, "FF_Tool_4_5.png", kBonePos, {}, plain(0), 0});
    buildRows(*this, rows);
    // The cut keeps this picture until clampOneTapped changes it to FF_Tool_4_4.png.
    cutTarget->setTexture("FF_Tool_3_4.png");

    // These members are copied before the rows below, which read leftRestPos and platePos.
    leftRestPos = kLeftRestPos;
    clampOnePlacedPos = kClampOnePlacedPos;
    clampOneAsidePos = kClampOneAsidePos;
    clampTwoRestPos = kClampTwoRestPos;
    clampTwoPlacedPos = kClampTwoPlacedPos;
    platePos = kPlatePos;
    rows = {
        {&clampOne, "FF_Tool_4_1.png", leftRestPos, kParkRight, stretch(1), 0},
        {&clampTwo, "FF_Tool_4_2.png", restPos, kParkRight, stretch(1), 0},
        {&clampTip, "dot.png", restPos, kParkRight, stretch(1.3f, 5), -1},
        {&plate, "FF_Tool_Plate.png", platePos, kParkFarRight, stretch(1), 0},
    };
    // Each hole has two pictures at one point: a full-size target behind the background and a
    // visible one held at scale 0. The hidden one's position already serves as the end of the hand
    // hints.
    for (int i = 1; i <= kHoles; ++i) {
        rows.push_back({&holeTarget[i], "FF_Tool_Plate_Hole.png", kHolePos[i], {}, plain(1), -1});
        rows.push_back({&holePicture[i], "FF_Tool_Plate_Hole.png", kHolePos[i], {}, plain(0), 0});
    }
    rows.push_back({&drill, "FF_Tool_5_1.png", restPos, kParkRight, stretch(1), 0});
    buildRows(*this, rows);

    for (int i = 1; i <= kHoles; ++i) drillPos[i] = kDrillPos[i];
    rows = {{&screwDriver, "FF_Tool_6_1.png", restPos, kParkRight, stretch(1), 0}};
    // Parked 1000 points to the left, so the screws enter from the other side than the tools.
    family<kHoles>(screw, "FF_Tool_6_3.png", plain(1), 0,
                   [](int i) { return std::pair{kHolePos[i], Vec2{-1000, 0}}; }, rows);
    rows.push_back({&driverTip, "dot.png", restPos, kParkRight, stretch(0.7f, 1), -1});
    rows.push_back({&needle, "FF_Tool_7_1.png", restPos, kParkRight, stretch(1), 0});
    buildRows(*this, rows);

    stitchOrigin = kStitchOrigin;
    // Without this the screws, driver tip and needle would be created a second time and their
    // slots overwritten.
    rows.clear();
    // Unscaled 15 points apart, from x 280 to 895.
    family<kStitches>(stitch, "FF_Tool_7_2.png", plain(1), -1, [this](int i) {
        return std::pair{stitchOrigin, Vec2{15.0f * i, 0}};
    }, rows);
    rows.push_back({&needleTip, "dot.png", restPos, kParkRight, stretch(0.7f), -1});
    buildRows(*this, rows);

    tubeBar = addBar("FF_Tool_8_2.png", {1, 0});
    rows = {
        {&tubeTool, "FF_Tool_8_1.png", restPos, kParkRight, stretch(1), 0},
        {&tubeTip, "dot.png", restPos, kParkRight, stretch(0.7f), -1},
    };
    family<kLineDots>(tubeDot, "dot.png", stretch(0.8f), -1,
                      [](int i) { return std::pair{Vec2{kLineDotX[i], kLineDotY}, Vec2{}}; }, rows);
    rows.push_back({&tape, "FF_Tool_9_1.png", restPos, kParkRight, stretch(1), 0});
    buildRows(*this, rows);
}

// ---- step start ----------------------------------------------------------------------

namespace {

// Hint picture and text of each tool's step start; [0] unused.
struct ToolStart {
    const char* hint;
    int text;
};
// Indexed by toolNo, not by step. Texts missing here are spoken by handlers in mid-tool: tool 4
// starts with text 6, clampOneDropped and clampOneTapped speak 7 and 8, step9Start speaks 9, and
// tool 5 goes on with 10.
constexpr ToolStart kToolStarts[] = {
    {nullptr, 0},
    {"FF_Tool_Hint_1.png", 1},  {"FF_Tool_Hint_3.png", 3},  {"FF_Tool_Hint_4.png", 4},
    {"FF_Tool_Hint_6.png", 6},  {"FF_Tool_Hint_9.png", 10}, {"FF_Tool_Hint_10.png", 11},
    {"FF_Tool_Hint_12.png", 13}, {"FF_Tool_Hint_13.png", 14}, {"FF_Tool_Hint_14.png", 15},
};

// The offset is in design units, because callers scale the result afterwards: a drill point (300,
// 400) gives (300, 300).
Vec2 screwRowPlace(Vec2 drillPoint) { return {drillPoint.x, drillPoint.y - 100}; }

}  // namespace

void Fibular_Fracture::toolinitAction() {
    // A number that names no tool starts nothing.
    if (toolNo < 1 || toolNo > kTools) return;
    const ToolStart& start = kToolStarts[toolNo];
    // Tool 1's hint picture was created with the right texture and only has to slide in; later
    // tools find it in place and just swap the texture.
    if (toolNo == 1)
        hintPicture->runAction(EaseBackOut::create(moveTo(kSlideInSeconds, kHintRest)));
    else
        hintPicture->setTexture(start.hint);
    speak(start.text);

    switch (toolNo) {
        case 1:
            slideIn(cotton, spiritPos[1]);
            slideIn(spiritBottle, spiritPos[2]);
            slideIn(spiritDrop, spiritPos[3]);
            handHint(at(spiritPos[2]), at(spiritPos[1]));
            break;
        case 2:
            // Brings the marks out from behind the background, where they were created.
            for (int i = 1; i <= kInjections; ++i) injectionMark[i]->setLocalZOrder(1);
            slideIn(syringe, restPos);
            handHint(at(restPos), at(injectionPos[1]));
            break;
        case 3:
            dottedLineBar->setPercentage(100);
            slideIn(pen, restPos);
            handHint(at(restPos), lineDot[1]->getPosition());
            break;
        case 4:
            // Ends the hidden state of the cut, the target clampOneDropped tests against.
            cutTarget->setScale(1.0f);
            slideIn(clampOne, leftRestPos);
            handHint(at(leftRestPos), cutTarget->getPosition());
            break;
        case 5:
            slideIn(drill, leftRestPos);
            handHint(at(leftRestPos), holePicture[1]->getPosition());
            break;
        case 6:
            for (int i = 1; i <= kHoles; ++i) slideIn(screw[i], screwRowPlace(drillPos[i]));
            handHint(at(screwRowPlace(drillPos[1])), holePicture[1]->getPosition());
            break;
        case 7:
            slideIn(needle, leftRestPos);
            handHint(at(leftRestPos), stitch[1]->getPosition());
            break;
        case 8:
            slideIn(tubeTool, restPos);
            handHint(at(restPos), lineDot[1]->getPosition());
            break;
        case 9:
            slideIn(tape, kTapeRest);
            handHint(at(kTapeRest), at(kTapeHintEnd));
            break;
    }
}

// toolNo is set first because toolinitAction reads it to choose the start.
void Fibular_Fracture::startTool(int n) {
    toolNo = n;
    toolinitAction();
}

// ---- shared step actions ------------------------------------------------------------------

void Fibular_Fracture::speak(int n) {
    // n has to be one of the filled text numbers, 1 to 15.
    TextToSpeechController::text_To_Speech(strInstruction[n].c_str(), strVocalLang);
}

void Fibular_Fracture::play(const char* file) { Director::get().audio().playEffect(file); }

// Takes an unscaled design point. The move begins wherever the item stands, so a tool parked
// relative to one rest, like the drill, can slide to another.
void Fibular_Fracture::slideIn(Picture* item, Vec2 designRest) {
    item->runAction(EaseBackOut::create(moveTo(kSlideInSeconds, at(designRest))));
}

// Unlike slideIn, this expects points already scaled: pass a design point through at(), or a
// node's own position.
void Fibular_Fracture::handHint(Vec2 from, Vec2 to, float delaySeconds) {
    hintOverlay->OneWayHint(delaySeconds, from, to);
}

// Compares bounding boxes, so transparent corners count as contact. Both nodes need the same
// parent, since each box is in its parent's space.
bool Fibular_Fracture::meets(const Node* a, const Node* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}
