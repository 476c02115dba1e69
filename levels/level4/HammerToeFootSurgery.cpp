/*
 * Builds the whole scene of the level once and then starts its first step. The close-up is
 * described as a table of rows, and one builder turns each row into a node and stores it through a
 * pointer to the member that later code uses. That close-up lives in a layer scaled to zero, so it
 * exists from the start but is not seen. Tools wait at one shared parking position, and a lookup
 * from step number to tool tells which one a step needs. Nodes and texts must exist before the
 * first step starts, which is why that start comes near the end.
 */
#include "levels/level4/HammerToeFootSurgery.h"

#include "levels/level4/Layout.h"
#include "overlays/Hint.h"
#include "overlays/Particle.h"
#include "overlays/setting_penal.h"

using namespace engine;
using namespace level4;

namespace {

constexpr double kBannerPeriod = 10;

// How a picture of the build starts out.
enum class Look {
    Shown,
    Hidden,   // invisible, its box still counts in hit tests
    Clear,    // visible at opacity 0, faded in later
    Flipped,  // mirrored left to right
    Turned,   // the joined upper bone: -50 degrees, opacity 0
};

// One node of the close-up, in the order added (all z 0, so later draws above).
// A row with `bar` set is a bar-type progress bar around its picture.
struct Row {
    // Exactly one of `picture` and `bar` is set; the builder writes the finished node through
    // whichever it is.
    Picture** picture;
    ProgressBar** bar;
    const char* file;
    Vec2 at;
    bool parked;  // a tool: waits at the parking position
    Look look;
    // Read only for rows with `bar` set; picture rows leave both at zero.
    Vec2 rate, midpoint;
    float percentage;
};

Row pic(Picture** slot, const char* file, Vec2 at, Look look = Look::Shown) {
    return {slot, nullptr, file, at, false, look, {}, {}, 0};
}
Row bar(ProgressBar** slot, const char* file, Vec2 at, Vec2 rate, Vec2 midpoint) {
    // The last value is the starting percentage: a plain bar begins empty at 0.
    return {nullptr, slot, file, at, false, Look::Shown, rate, midpoint, 0};
}
Row toolPic(Picture** slot, const char* file, Look look = Look::Shown) {
    // The place stays empty because a parked row gets its position from `parkingPos` instead.
    Row r = pic(slot, file, {}, look);
    r.parked = true;
    return r;
}
Row toolBar(ProgressBar** slot, const char* file, Vec2 rate, Vec2 midpoint) {
    Row r = bar(slot, file, {}, rate, midpoint);
    r.parked = true;
    // Unlike a plain bar, a tool bar starts full, so the whole tool is drawn when it comes in.
    r.percentage = 100;
    return r;
}

void applyLook(Node* node, Look look) {
    switch (look) {
        case Look::Shown: break;
        case Look::Hidden: node->setVisible(false); break;
        case Look::Clear: node->setOpacity(0); break;
        // The cast holds because only picture rows are given this look; a bar row must not use it,
        // since its node is a ProgressBar.
        case Look::Flipped: static_cast<Picture*>(node)->setFlippedX(true); break;
        case Look::Turned:
            node->setRotation(-50);
            node->setOpacity(0);
            break;
    }
}

constexpr Vec2 kCentre{512, 384};
// As change rates these choose the axis: {1, 0} varies only the width, {0, 1} only the height. The
// midpoint is given separately for each bar.
constexpr Vec2 kRightward{1, 0}, kUpward{0, 1};

}  // namespace

bool HammerToeFootSurgery::init() {
    // A failed frame ends the build before any node of the level is created.
    if (!initFrame(kBannerPeriod)) return false;
    touchEndCount = 1;
    addOverlays();
    fillInstructions();
    buildMainView();
    buildZoomView();

    hintPicture = Picture::create("HTFS_Hint_1.png");
    hintPicture->setPosition(design(kHintPicturePlace));
    addChild(hintPicture, 10);
    // Number 0 shrinks the hint picture away, so it must already exist when `hintFunc` runs.
    hintNo = 0;
    hintFunc();

    // The number is set before the call because `endtoolfunc` starts whatever step it finds in
    // `stepNo`.
    stepNo = 1;
    endtoolfunc();
    finishFrame();
    TouchOn();
    return true;
}

// The switch belongs to the Director's input, not to this level, so it acts beyond this object.
void HammerToeFootSurgery::TouchOn() { Director::get().input().setEnabled(true); }
void HammerToeFootSurgery::TouchOff() { Director::get().input().setEnabled(false); }

void HammerToeFootSurgery::addOverlays() {
    settingPanel = setting_penal::create();
    particleLayer = Particle::create();
    hintOverlay = Hint::create();
    // The settings panel lies above everything else added here: close-up 5, hint picture 10, later
    // card 50, the other two overlays 100.
    addChild(settingPanel, 150);
    addChild(particleLayer, 100);
    addChild(hintOverlay, 100);
}

void HammerToeFootSurgery::fillInstructions() {
    // In the order they are stored; the spelling is the spoken text's own.
    static constexpr std::pair<int, const char*> kTexts[] = {
        {1, "Tap on the injured finger"},
        {2, "Cut the skin"},
        {3, "Tap to expose the bone"},
        {4, "Cut the Front part of the upper bone"},
        {5, "Cut the Front part of the lower bone"},
        {41, "Remove the Cut part of upper bone"},
        {51, "Remove the Cut part of lower bone"},
        {7, "Create hole in the Center of Upper bone"},
        {8, "Create hole in the Center of Lower bone"},
        {9, "Drill a hole in the Upper bone"},
        {10, "Drill a hole in the Lower bone"},
        {11, "Insert Screw to Join the bone"},
        {12, "Tap to Attatch Bone"},
        {13, "Stitch the wound"},
        {14, "Apply Cream"},
        {15, "Apply BandAid"},
    };
    // Keys are text numbers, not step numbers: text 5 is about cutting, while step 5 uses the
    // tweezers. They must stay below 100, the size of the array; entries without a text remain
    // empty strings.
    for (const auto& [key, text] : kTexts) strInstruction[key] = text;
}

void HammerToeFootSurgery::buildMainView() {
    struct MainRow {
        Picture** slot;
        const char* file;
        int z;
        bool grows;  // scale 0 until an action grows it
    };
    const MainRow rows[] = {
        {&bgPicture, "HammerToeFootSurgery_Bg.png", 0, false},
        {&footPicture, "HammerToeFootUnfixed_Bg.png", 0, false},
        {&laterCard, "HTFS_SomeTimeLter.png", 50, true},
    };
    for (const MainRow& r : rows) {
        Picture* picture = Picture::create(r.file);
        picture->setPosition(design(kCentre));
        if (r.grows)
            picture->setScale(0.0f);
        else
            picture->setScale(POSX, POSY);
        addChild(picture, r.z);
        *r.slot = picture;
    }
    // Scale 0 hides the layer with all its children. The children carry POSX and POSY themselves,
    // so the layer must not apply them again.
    zoomLayer = Layer::create();
    zoomLayer->setScale(0.0f);
    addChild(zoomLayer, 5);
}

// Needs `zoomLayer` from `buildMainView`. The builder is called several times so that the numbered
// dots and stitches land at the right depth between the other rows.
void HammerToeFootSurgery::buildZoomView() {
    auto build = [this](std::initializer_list<Row> rows) {
        for (const Row& r : rows) {
            Picture* picture = Picture::create(r.file);
            Node* node = picture;
            if (r.bar) {
                // The picture becomes the bar's content; from here on only the bar is placed,
                // scaled and stored.
                ProgressBar* b = ProgressBar::create(picture);
                b->setBarChangeRate(r.rate);
                b->setMidpoint(r.midpoint);
                b->setPercentage(r.percentage);
                *r.bar = b;
                node = b;
            } else {
                *r.picture = picture;
            }
            node->setPosition(r.parked ? parkingPos() : design(r.at));
            node->setScale(POSX, POSY);
            applyLook(node, r.look);
            zoomLayer->addChild(node, 0);
        }
    };

    // The bones come before the foot pictures and are therefore drawn beneath them; moving a row
    // changes what covers what.
    build({
        pic(&zoomBgPicture, "HammerToeFootSurgery_Bg_pop.png", kCentre),
        pic(&zoomFootBack, "HTS_POP_FootBack.png", kCentre),
        pic(&upperBone, "HTS_POP_BoneTopCut.png", {653, 620}),
        pic(&upperHole, "HTFS_TopboneHole.png", {501, 546}, Look::Hidden),
        pic(&upperPiece, "HTFS_TopboneCut_1.png", {495, 548}),
        pic(&upperCutLine, "HTFS_TopboneLine.png", {517, 548}, Look::Clear),
        pic(&lowerBone, "HTS_POP_BoneBottom_Cut.png", {436, 406}),
        pic(&lowerHole, "HTFS_BotboneHole.png", {468, 488}, Look::Hidden),
        pic(&lowerPiece, "HTFS_botboneCut_1.png", {464, 489}),
        pic(&lowerCutLine, "HTFS_BotBoneLine.png", {458, 482}, Look::Clear),
        pic(&fixedUpperBone, "HTS_POP_BoneTopFullFixed.png", {567, 662}, Look::Turned),
        pic(&fixedBone, "HTFS_FixedBone.png", {451, 416}, Look::Clear),
        pic(&zoomFootHidden, "HTS_POP_FootHidden.png", kCentre),
        pic(&zoomFoot, "HTS_POP_FootUnfixed.png", kCentre),
        pic(&cutWound, "HTFS_CutmarkWound.png", {475, 504}, Look::Clear),
        pic(&cutLine, "HTFS_CutmarkLine.png", {475, 504}, Look::Clear),
        pic(&halfScrew, "HTFS_Screw_1_Half.png", {518, 539}, Look::Clear),
        bar(&cutBar, "HTFS_CutmarkRedLine.png", {475, 504}, kRightward, {1, 1}),
    });
    // Counting starts at 1, so `kCutPoints` and `kStitches` must stay below 10, the size of the
    // arrays.
    for (int i = 1; i <= kCutPoints; ++i) {
        cutPoint[i] = kCutPlaces[i];
        build({pic(&cutDot[i], "HTFS_BotboneHole.png", cutPoint[i], Look::Hidden)});
        // The tag gives a dot its own number, so it can be identified from the node alone.
        cutDot[i]->setTag(i);
    }
    build({pic(&fingerCutMark, "HTFS_FingerCutMark.png", {430, 426}, Look::Clear)});
    for (int i = 1; i <= kStitches; ++i) {
        stitchPoint[i] = kStitchPlaces[i];
        build({pic(&stitch[i], "HTFS_Stitch_1.png", stitchPoint[i], Look::Hidden)});
        stitchTop[i] = Picture::create("HTFS_Stitch_2.png");
        const Size size = stitch[i]->getContentSize();
        // A child's position is in its parent's unscaled units, so half the content size centres
        // it, without `design`: a 40 by 20 stitch gives (20, 10).
        stitchTop[i]->setPosition(size.width / 2, size.height / 2);
        // Hidden separately from its parent, so showing the stitch does not yet show this second
        // picture.
        stitchTop[i]->setVisible(false);
        stitch[i]->addChild(stitchTop[i]);
    }
    // Added last so that the cream and the tools are drawn over the foot, the cut and the
    // stitches.
    build({
        bar(&creamBar, "HTFS_Cream.png", {432, 434}, kUpward, {0, 1}),
        toolPic(&scalpelTool, "HTFS_SkinCutTool.png"),
        toolPic(&sawTool, "HTFS_BoneCutTool2.png"),
        toolPic(&tweezersTool, "HTFS_BoneTwessers.png", Look::Flipped),
        toolBar(&holeToolUpper, "HTFS_DrillTool1_1.png", kRightward, {0, 0.5f}),
        toolBar(&holeToolLower, "HTFS_DrillTool1_2.png", kUpward, {0, 1}),
        toolBar(&drillToolUpper, "HTFS_DrillTool2_1.png", kRightward, {0, 0.5f}),
        toolBar(&drillToolLower, "HTFS_DrillTool2_2.png", kUpward, {0, 1}),
        toolBar(&screwTool, "HTFS_Screw_1.png", kRightward, {0, 0.5f}),
        toolPic(&stitchTool, "HTFS_StitchTool.png"),
        toolPic(&creamTool, "HTFS_CreamTool.png"),
        toolPic(&bandageTool, "HTFS_BandaidTape.png"),
        pic(&tipMarker, "HTFS_BotboneHole.png", kCentre, Look::Hidden),
    });
}

Vec2 HammerToeFootSurgery::restPos() const { return design(kRest); }

Vec2 HammerToeFootSurgery::parkingPos() const {
    // The shift is added after scaling, so it keeps the same length on every screen: with POSX 2,
    // a rest x of 100 and a shift of 300 give 500, not 800. The height equals that of `restPos`,
    // which makes the way between them horizontal.
    return {kRest.x * POSX + kParkingShiftUnscaled, kRest.y * POSY};
}

// Returns a Node because some tools are pictures and others are bars. The saw and the tweezers
// each serve two steps, so the same node must be usable again the second time.
Node* HammerToeFootSurgery::toolOf(int step) const {
    switch (step) {
        case 2: return scalpelTool;
        case 4:
        case 6: return sawTool;
        case 5:
        case 7: return tweezersTool;
        case 8: return holeToolUpper;
        case 9: return holeToolLower;
        case 10: return drillToolUpper;
        case 11: return drillToolLower;
        case 12: return screwTool;
        case 15: return stitchTool;
        case 16: return creamTool;
        case 17: return bandageTool;
        // Steps 1, 3, 13, 14, 18 and 19 end up here, as does any number outside the range, so
        // callers must expect null.
        default: return nullptr;
    }
}
