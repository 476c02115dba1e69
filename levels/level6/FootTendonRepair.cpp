// Level 6's build: the instruction table, the overlays and the pictures of the
// main view and of both zoom layers, in the order they are drawn.
#include "levels/level6/FootTendonRepair.h"

#include <vector>

#include "app/globals.h"
#include "bridge/TextToSpeechController.h"
#include "levels/common/Chains.h"
#include "levels/level6/Places.h"
#include "overlays/Hint.h"
#include "overlays/Particle.h"
#include "overlays/setting_penal.h"

using namespace engine;
using namespace chains;
using namespace level6;

namespace {

constexpr double kBannerPeriod = 1.0;
// One picture serves the tip markers, the cut checkpoints and the wire probes. The step handlers
// pass these nodes to meets, so they work as touch targets and need not be seen.
constexpr const char* kDot = "HTFS_BotboneHole.png";

// How a row's y is found: as a design point, or so that the top edge of a
// picture lies on the canvas top (768 - h/2 * POSY, 768 not scaled), with h the
// leg skin's height or the picture's own.
enum class Top { Design, LegSkin, Own };

// One picture of a view, in creation order (a later row draws over an earlier
// one). A row with `bar` wraps its picture in a bar that fills downward from the
// top edge; a row with `parent` becomes a child of that earlier row's picture.
struct Row {
    // The address of the level field that receives the picture. It may stay null, as in the bar
    // rows, and then no field is written.
    Picture** slot = nullptr;
    ProgressBar** bar = nullptr;
    const char* file = nullptr;
    // Design point. Its y counts only with Top::Design, so rows that hang from the canvas top just
    // give 0.
    Vec2 at;
    float shiftX = 0;  // added after scaling
    Top top = Top::Design;
    Vec2 scale{1, 1};  // times (POSX, POSY)
    int opacity = 255;
    bool visible = true;
    // -1 leaves the node's tag alone. 0 is a real value: the drill starts there and drill() adds
    // 100 per hole.
    int tag = -1;
    int z = 0;
    bool flipX = false, flipY = false;
    float rotation = 0;
    // The field's address, not its value: a list is complete before its first picture exists, so
    // the needle's own pointer is still null at that time.
    Picture** parent = nullptr;
};

constexpr bool kHidden = false;

// Both the rows and the calls build the drawing order, because nodes of equal z draw in the order
// they are added. Moving a row or a call changes what covers what.
void addRows(const FootTendonRepair& level, Node* view, const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        Picture* picture = Picture::create(r.file);
        Node* node = picture;
        if (r.bar) {
            ProgressBar* bar = ProgressBar::create(picture);
            // Only the height grows, and the midpoint at y = 1 pins the top edge, so the fill runs
            // downward like the pen and the cut.
            bar->setBarChangeRate({0, 1});
            bar->setMidpoint({0, 1});
            // followChain adds 10 per checkpoint, so starting from 0 the ten checkpoints end at
            // exactly 100.
            bar->setPercentage(0);
            *r.bar = bar;
            node = bar;
        }
        float y = r.at.y * level.POSY;
        // Reads legSkin, so its row must have been handled before any LegSkin row. With POSY 0.5
        // and a height of 600, y is 768 - 150 = 618; the drawn half height is also 150, which puts
        // the top edge at 768.
        if (r.top == Top::LegSkin) y = 768 - level.legSkin->getContentSize().height / 2 * level.POSY;
        if (r.top == Top::Own) y = 768 - picture->getContentSize().height / 2 * level.POSY;
        // The shift stays outside the scaling: a parked tool is 1000 points from its rest place
        // whatever POSX is.
        node->setPosition(r.at.x * level.POSX + r.shiftX, y);
        node->setScale(r.scale.x * level.POSX, r.scale.y * level.POSY);
        node->setOpacity(r.opacity);
        node->setVisible(r.visible);
        if (r.tag >= 0) node->setTag(r.tag);
        picture->setFlippedX(r.flipX);
        picture->setFlippedY(r.flipY);
        node->setRotation(r.rotation);
        // Dereferenced only now, when the parent's own row has already filled its field.
        Node* parent = r.parent ? static_cast<Node*>(*r.parent) : view;
        parent->addChild(node, r.z);
        if (r.slot) *r.slot = picture;
    }
}

// At scale 0 nothing in the layer shows, yet its children can be built and placed at once. They
// appear when the layer is scaled up.
Layer* closedZoomLayer() {
    // A layer covers the canvas and scales about its centre (its default anchor).
    Layer* layer = Layer::create();
    layer->setScale(0.0f);
    return layer;
}

}  // namespace

// Builds the whole level up front; later steps only move, fade, retag or retexture these nodes.
// buildMainView has to run before buildZoomLayerA, since it creates the layer that the latter
// fills. If the frame fails, nothing has been built yet.
bool FootTendonRepair::init() {
    if (!initFrame(kBannerPeriod)) return false;
    touchEndCount = 1;  // counted on from here; nothing reads it
    addOverlays();
    fillInstructions();
    buildMainView();
    buildZoomLayerA();
    buildZoomLayerB();

    hintPicture = Picture::create("FTR_Hint_1.png");
    hintPicture->setPosition(design({100, 230}));
    addChild(hintPicture, 10);
    // 0 means no hint, so hintFunc hides the picture just created. The picture must exist before
    // that call.
    hintNo = 0;
    hintFunc();

    speakAfter(1, 1);
    // Set before endtoolfunc, which picks its entry by this number. Step 1 has no entry of its
    // own; it simply waits for tapLeg.
    stepNo = 1;
    endtoolfunc();
    finishFrame();
    TouchOn();
    return true;
}

// These are added first but have z 100, so they still draw above both zoom layers and the hint
// picture at z 10.
void FootTendonRepair::addOverlays() {
    settingPanel = setting_penal::create();
    addChild(settingPanel, 100);
    particleLayer = Particle::create();
    addChild(particleLayer, 100);
    hintOverlay = Hint::create();
    addChild(hintOverlay, 100);
}

// The table index is the step number, and the empty text at 0 keeps the two aligned: index 14 is
// the drilling text of step 14. A higher kLastStep needs further rows, or the loop reads past the
// table.
void FootTendonRepair::fillInstructions() {
    static constexpr const char* kTexts[] = {
        "",
        "Tap on the right leg",
        "Mark the incision to be made",
        "Apply liquid on Cotton",
        "Rub the cotton on leg",
        "make incision form top to bottom on the mark",
        "attach Clamp on the left side of the incision",
        "attach Clamp on the right side of the incision",
        "tap to open the insition",
        "tap to open the insition",  // stored, never spoken
        "Insert blue wire to upper muscle",
        "Insert white wire to upper muscle",
        "Insert yellow wire to upper muscle",
        "now connect the fractured muscle",
        "Drill a hole on the lower part on the bone",
        "now attach the wire to the hole",
        "insert screw with the screw driver",
        "now stitch the incision",
        "Apply cream",
        "attach bandaid",
        "",  // stored, never spoken
    };
    for (int key = 1; key <= kLastStep; ++key) strInstruction[key] = kTexts[key];
}

void FootTendonRepair::buildMainView() {
    addRows(*this, this, {
        {.slot = &baseBgPicture, .file = "Ostrevane_Bg.png", .at = {512, 384}},
        {.slot = &bgPicture, .file = "FootTendonRepair_Bg.png", .at = {512, 384}},
        {.slot = &hintArrow, .file = "FTR_HintArrow.png", .at = {770, 331}, .flipX = true},
    });
    // It bobs for the life of the level.
    hintArrow->runAction(RepeatForever::create(chain({moveBy(1, {-30, 0}), moveBy(1, {30, 0})})));

    zoomLayerA = closedZoomLayer();
    addChild(zoomLayerA);
}

void FootTendonRepair::buildZoomLayerA() {
    // The leg pictures all take their y from the skin's height, not their own.
    const auto leg = [](Picture** slot, const char* file, int opacity = 255) {
        return Row{.slot = slot, .file = file, .at = {612, 0}, .top = Top::LegSkin, .opacity = opacity};
    };
    addRows(*this, zoomLayerA, {
        // First child: it lies under the backdrop, so it is never seen.
        {.slot = &tipMarkerA, .file = kDot, .at = {512, 384}, .scale = {2, 2}},
        {.slot = &zoomBgA, .file = "FootTendonRepair_Bg_Zoom.png", .at = {512, 384}},
        {.slot = &shadeA, .file = "Transp_BG.png", .at = {512, 384}},
        {.slot = &legSkin, .file = "FTR_RightLeg_Skin.png", .at = {612, 0}, .top = Top::Own},
        leg(&legPicture, "FTR_RightLeg.png"),
    });

    // The targets run down the mark from y 645 to 645 - 9 * 51.2 = 184.2. Tag i means still open,
    // and followChain sets it to 100 once passed. Pen and cut share this chain, so the tags must
    // be back at i before the cut starts.
    std::vector<Row> checkpoints;
    for (int i = 1; i <= 10; ++i)
        checkpoints.push_back({.slot = &cutCheckpoint[i], .file = kDot, .at = {556, 645 - (i - 1) * 51.2f},
                               .visible = kHidden, .tag = i});
    addRows(*this, zoomLayerA, checkpoints);

    // woundBar is more than the cut's progress: the clamps, the cream tool and the band-aid are
    // all tested against it.
    addRows(*this, zoomLayerA, {
        leg(&legCut, "FTR_RightLeg_Cut.png", 0),
        {.slot = &cutMarkLine, .file = "FTR_CutMarkLine.png", .at = {556, 427}, .opacity = 0},
        {.bar = &markBar, .file = "FTR_CutMarkLinePen.png", .at = {556, 400}},
        {.bar = &woundBar, .file = "FTR_WoundClose.png", .at = {555, 397}},
    });

    // Visibility is the record of progress here: stitchIncision takes a hidden stitch as still to
    // do and ends the step when all 20 are visible.
    std::vector<Row> stitches;
    for (int j = 1; j <= 20; ++j)
        stitches.push_back({.slot = &stitch[j], .file = "FTR_Stitch.png", .at = {554, 640.0f - 25 * (j - 1)},
                            .visible = kHidden, .tag = j});
    addRows(*this, zoomLayerA, stitches);

    const Vec2 wound = kWoundToolRest;
    // liquidMark starts at opacity 0 and gains 3 per rubbing move, so 85 moves fill it to 255. It
    // stays in place afterwards as the tap target of steps 8 and 9.
    addRows(*this, zoomLayerA, {
        {.slot = &liquidMark, .file = "FTR_LiquidApply.png", .at = {555, 397}, .opacity = 0},
        {.slot = &cottonPad, .file = "FTR_Cotton.png", .at = kCottonRest, .shiftX = -kPark},
        {.slot = &liquidBottle, .file = "FTR_CottonLiquidTool.png", .at = kBottleRest, .shiftX = kPark},
        {.slot = &liquidDrop, .file = "FTR_CottonLiquid.png", .at = {5555, 397}},
        {.slot = &penTool, .file = "FTR_PenTool.png", .at = kPenRest, .shiftX = -kPark, .flipY = true},
        {.slot = &cutTool, .file = "FTR_CutTool.png", .at = kCutToolRest, .shiftX = kPark},
        {.slot = &leftClamp, .file = "FTR_LeftHolder.png", .at = wound, .shiftX = kPark},
        {.slot = &rightClamp, .file = "FTR_RightHolder.png", .at = wound, .shiftX = kPark},
        {.bar = &creamBar, .file = "FTR_CreamFull.png", .at = {556, 400}},
        {.slot = &stitchTool, .file = "FTR_StitchTool.png", .at = wound, .shiftX = kPark, .scale = {2, 2}},
        {.slot = &creamTool, .file = "FTR_CreamTool.png", .at = wound, .shiftX = kPark},
        {.slot = &bandAid, .file = "FTR_BandAid.png", .at = kBandAidRest, .shiftX = kPark},
    });
}

// Added after zoom layer A, so it covers that layer while it is open.
void FootTendonRepair::buildZoomLayerB() {
    zoomLayerB = closedZoomLayer();
    addChild(zoomLayerB);

    // Hidden by opacity rather than visibility, because the handlers bring these in with fades.
    // drillHoles also reads opacity 0 as a hole not yet drilled.
    const auto faded = [](Picture** slot, const char* file, Vec2 at, float shiftX = 0) {
        return Row{.slot = slot, .file = file, .at = at, .shiftX = shiftX, .opacity = 0};
    };
    // The wire hanging from the needle, in the needle's own space.
    const auto onNeedle = [this](Picture** slot, const char* file, Vec2 at) {
        // The -110 degrees cancel the needle's own 110, so the wire keeps the upright position of
        // its file.
        return Row{.slot = slot, .file = file, .at = at, .opacity = 0, .rotation = -110, .parent = &sewingNeedle};
    };
    addRows(*this, zoomLayerB, {
        {.slot = &tipMarkerB, .file = kDot, .at = {512, 384}, .scale = {2, 2}, .visible = kHidden, .z = 10},
        {.slot = &zoomBgB, .file = "FootTendonRepair_Bg_Zoom.png", .at = {512, 384}},
        {.slot = &shadeB, .file = "Transp_BG.png", .at = {512, 384}},
        {.slot = &footSkinRedBone, .file = "FTR_Lyr2_FootSkinRedBone.png", .at = {612, 0}, .top = Top::Own},
        {.slot = &footBone, .file = "FTR_Lyr2_FootBone.png", .at = {601, 0}, .top = Top::Own},
        faded(&boneHole1, "FTR_BoneHole.png", {486, 206}),
        faded(&boneHole2, "FTR_BoneHole.png", {520, 206}),
        faded(&wireLeft1, "FTR_1Left.png", {447, 371}),
        faded(&wireLeftBent1, "FTR_1LeftBent.png", {521, 388}),
        faded(&wireLeft2, "FTR_2Left.png", {414, 394}),
        faded(&wireLeftBent2, "FTR_2LeftBent.png", {521, 388}),
        faded(&wireLeft3, "FTR_3Left.png", {415, 416}),
        faded(&wireLeftBent3, "FTR_3LeftBent.png", {516, 387}),
        faded(&wireRight1, "FTR_1Right.png", {569, 362}, 20),
        faded(&wireRightBent1, "FTR_1RightBent.png", {547, 387}),
        faded(&wireRight2, "FTR_2Right.png", {626, 383}, 20),
        faded(&wireRightBent2, "FTR_2RightBent.png", {550, 389}),
        faded(&wireRight3, "FTR_3Right.png", {629, 409}, 20),
        faded(&wireRightBent3, "FTR_3RightBent.png", {553, 383}),
        faded(&drillScrew1, "FTR_DrillScrew.png", {486, 206}),
        faded(&drillScrew2, "FTR_DrillScrew.png", {520, 206}),
    });

    // Index 0 is a filler. Points 1 to 3 belong to the left ends of wires 1 to 3 and points 4 to 6
    // to the right ends, the split fixWireEnd relies on.
    static constexpr Vec2 kWirePoints[] = {{}, {357, 153}, {326, 174}, {328, 201}, {732, 139}, {734, 162}, {737, 188}};
    std::vector<Row> probes;
    for (int k = 1; k <= 6; ++k) {
        // The field keeps the scaled point, while the row gets the design point because addRows
        // scales it. Passing wirePoint there would scale twice.
        wirePoint[k] = design(kWirePoints[k]);
        probes.push_back({.slot = &wireProbe[k], .file = kDot, .at = kWirePoints[k], .scale = {1.5f, 2},
                          .visible = kHidden, .tag = k});
    }
    addRows(*this, zoomLayerB, probes);

    // The needle's row must precede its three wires, which become its children. cutBone comes
    // after them, so needle and wires pass behind the bone.
    addRows(*this, zoomLayerB, {
        {.slot = &sewingNeedle, .file = "FTR_SewingNeedle.png", .at = kNeedleRest, .shiftX = kPark, .rotation = 110},
        onNeedle(&needleWire1, "FTR_1Right.png", {199, 219}),
        onNeedle(&needleWire2, "FTR_2Right.png", {166, 301}),
        onNeedle(&needleWire3, "FTR_3Right.png", {166, 301}),
        {.slot = &cutBone, .file = "FTR_CutBone_1.png", .at = {564, 0}, .top = Top::Own},
        {.slot = &footSkin, .file = "FTR_Lyr2_FootSkin.png", .at = {642, 0}, .top = Top::Own, .scale = {0, 0}},
        {.slot = &footSkinCut, .file = "FTR_Lyr2_FootSkinCut.png", .at = {642, 0}, .top = Top::Own, .scale = {0, 0}},
        {.slot = &skinTool, .file = "FTR_SkinTool_2.png", .at = kFootToolRest, .shiftX = kPark},
        {.slot = &drillTool, .file = "FTR_DrillTool_1.png", .at = kFootToolRest, .shiftX = kPark, .tag = 0,
         .flipX = true},
        {.slot = &sewingTool, .file = "FTR_SewingTool.png", .at = kFootToolRest, .shiftX = kPark},
        {.slot = &screwDriver, .file = "FTR_ScrewDriver_1.png", .at = kFootToolRest, .shiftX = kPark},
    });
}

// Returns copies of the pointers, so call it only once zoom layer B is built. Any k other than 1
// or 2 gives wire 3; threadWire passes stepNo - 9, which is 1 to 3 in steps 10 to 12.
FootTendonRepair::Wire FootTendonRepair::wire(int k) const {
    switch (k) {
        case 1: return {wireLeft1, wireLeftBent1, wireRight1, wireRightBent1, needleWire1};
        case 2: return {wireLeft2, wireLeftBent2, wireRight2, wireRightBent2, needleWire2};
        default: return {wireLeft3, wireLeftBent3, wireRight3, wireRightBent3, needleWire3};
    }
}

// Acts on the Director's shared input, not on this level alone, so each TouchOff needs a later
// TouchOn.
void FootTendonRepair::TouchOn() { Director::get().input().setEnabled(true); }
void FootTendonRepair::TouchOff() { Director::get().input().setEnabled(false); }
