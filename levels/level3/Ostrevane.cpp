/*
 * Builds the level's node tree and answers which view is open and where its tools belong. init()
 * runs the build once: texts first, then the foot view, then the five zoom layers, and only then
 * the first step, which needs them all. Each view is described as a list of rows that buildRows()
 * turns into nodes, storing each pointer in the member slot the row names. The step code later
 * reads progress back from those nodes' opacity, scale and visibility, so the starting values in
 * the rows are also the starting state of the game.
 */
#include "levels/level3/Ostrevane.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "levels/common/Chains.h"
#include "levels/level3/Places.h"
#include "overlays/Particle.h"
#include "overlays/setting_penal.h"

using namespace engine;
using namespace chains;
using namespace level3;

namespace {

constexpr double kBannerPeriod = 0.5;
constexpr bool kShown = true, kHidden = false;

// One picture or progress bar of a view, in creation order. `scale` is a factor
// of (POSX, POSY); a bar is never scaled.
struct Row {
    // Exactly one of `picture` and `bar` is set; buildRows() picks the node type by `bar` and
    // writes the new node through the pointer.
    Picture** picture;
    ProgressBar** bar;
    std::string file;
    Vec2 at;
    Vec2 scale;
    int z;
    int opacity;
    bool visible;
    bool topDown;  // bars: fills from the top down instead of left to right
};

Row pic(Picture** slot, std::string file, Vec2 at, int z = 0, int opacity = 255, bool visible = kShown) {
    return {slot, nullptr, std::move(file), at, {1, 1}, z, opacity, visible, false};
}
Row scaled(Row r, Vec2 scale) {
    r.scale = scale;
    return r;
}
Row bar(ProgressBar** slot, std::string file, Vec2 at, bool topDown = false) {
    return {nullptr, slot, std::move(file), at, {1, 1}, 0, 255, kShown, topDown};
}

// "%d" in a file name is filled with the picture's number.
std::string numbered(const char* file, int n) {
    // A name without "%d" is returned as it is, so a whole family can share one picture, as the
    // water drops do. A filled-in name is cut at 63 characters.
    if (!std::strstr(file, "%d")) return file;
    char name[64];
    std::snprintf(name, sizeof name, file, n);
    return name;
}

// A numbered family: slots 1..N at the given places, all with the same file pattern.
template <std::size_t M>
void family(std::vector<Row>& rows, std::array<Picture*, M>& slots, const char* file, const Vec2* at,
            int opacity = 255, bool visible = kShown, Vec2 scale = {1, 1}) {
    // Slot i takes at[i - 1], so finger 1 gets kFingers[0], {552, 701}. The pointer carries no
    // length: the table must hold at least M - 1 points, and one with an unused entry 0 must be
    // passed as table + 1.
    for (std::size_t i = 1; i < M; ++i)
        rows.push_back(scaled(pic(&slots[i], numbered(file, static_cast<int>(i)), at[i - 1], 0, opacity, visible),
                              scale));
}

// Creation order matters: nodes with the same z draw in the order they are added, so a later row
// covers an earlier one.
void buildRows(const ScreenFrame& frame, Node* view, const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        Node* node = nullptr;
        if (r.bar) {
            ProgressBar* b = ProgressBar::create(Picture::create(r.file));
            // Midpoint and change rate work as a pair: the midpoint is the edge that stays fixed,
            // the rate the axis that grows. Changing one alone makes the bar fill from the wrong
            // side.
            b->setMidpoint(r.topDown ? Vec2{0, 1} : Vec2{0, 0});
            b->setBarChangeRate(r.topDown ? Vec2{0, 1} : Vec2{1, 0});
            b->setPercentage(0);
            *r.bar = b;
            node = b;
        } else {
            Picture* p = Picture::create(r.file);
            p->setScale(r.scale.x * frame.POSX, r.scale.y * frame.POSY);
            *r.picture = p;
            node = p;
        }
        node->setPosition(r.at.x * frame.POSX, r.at.y * frame.POSY);
        node->setOpacity(r.opacity);
        node->setVisible(r.visible);
        view->addChild(node, r.z);
    }
}

}  // namespace

// The zoom layers start at scale 0, so openView() reports the foot view and showNextTool() begins
// with foot tool 1's step. computeLayoutFactors() has to precede the builds, which multiply every
// position by POSX and POSY.
bool Ostrevane::init() {
    // The frame's steps one by one: this level adds its overlays before the
    // first banner call and the tag.
    if (!Layer::init()) return false;
    storeRectadsOff();
    listenBackKey();
    computeLayoutFactors();
    touchEndCount = 1;
    settingPanel = setting_penal::create();
    addChild(settingPanel, 100);
    particleLayer = Particle::create();
    addChild(particleLayer, 100);
    applyBannerAndRefresh(kBannerPeriod);
    setTag(kScreenTag);
    fillInstructions();
    buildFootView();
    buildZoomLayers();
    showNextTool();
    finishFrame();
    TouchOn();
    return true;
}

void Ostrevane::onExit() {
    stopLoops();
    Framed::onExit();
}

void Ostrevane::fillInstructions() {
    static constexpr std::pair<int, const char*> kTexts[] = {
        {1, "Remove yellow dirt"},
        {2, "Spray on all injuries"},
        {3, "Wash the injury"},
        {4, "Clean the dirt with towel"},
        {5, "Drop antiseptic liquid on inujuries"},
        {6, "Rub cotton bud"},
        {7, "apply cream"},
        {8, "rub ice cube on finger"},
        {21, "draw the line"},
        {22, "cut the skin"},
        {23, "Open the cut"},
        {24, "cut the skin again"},
        {25, "drag to open the cut"},
        {26, "Remove the pieces"},
        // Steps 7 and 8 of stage 1 speak these: the empty text only cuts off the one before.
        {27, ""},
        {28, ""},
        {29, "Take stitches"},
        {30, "apply bandage"},
        {41, "cut the nail"},
        {42, "place the pipe"},
        {43, "apply white bandage"},
        {61, "cut the skin"},
        {62, "apply white bandage"},
        {81, "cut the skin"},
        {82, "Take stitches"},
        {83, "apply bandage"},
        {101, "apply cream"},
        {102, "apply bandage"},
        {103, "apply white bandage"},
    };
    // The index is 20 * view + step: stage 2, step 3 is 43. A view has at most 10 tools, so blocks
    // can't overlap, and the highest index, 103, fits the 120 entries. Steps not listed keep an
    // empty text.
    for (const auto& [index, text] : kTexts) strInstruction[index] = text;
}

void Ostrevane::buildFootView() {
    static constexpr Vec2 kFingers[] = {{552, 701}, {581, 620}, {620, 578}, {648, 572}};
    static constexpr Vec2 kPeels[] = {{582, 468}, {545, 361}, {475, 258}};
    static constexpr Vec2 kBrownDirt[] = {{539, 623}, {656, 537}, {469, 421}, {583, 301}};
    static constexpr Vec2 kPus[] = {{476, 545}, {548, 225}};
    static constexpr Vec2 kAntiseptic[] = {{576, 471}, {541, 355}, {483, 272}};
    static constexpr Vec2 kCream[] = {{581, 483}, {549, 375}, {482, 259}};

    std::vector<Row> rows = {
        pic(&bgPicture, "Ostrevane_Bg.png", {512, 384}),
        pic(&footPicture, "OV_Foot.png", {533, 366}),
        pic(&hintPicture, "OV_Hint1.png", {124, 323}, 6),
        pic(&hintArrow, "InjurtHntArrow.png", {0, 0}, 6, 255, kHidden),
    };
    // Tools wait at x 1500, right of the 1024-wide canvas, already at their rest height. Their z
    // of 5 keeps them above the injuries, which are added later at z 0.
    for (int n = 1; n <= kFootTools; ++n)
        rows.push_back(pic(&footTool[n], numbered("OV_Tool%d.png", n), {kParkingX, kFootRest[n].y}, 5));
    rows.push_back(scaled(pic(&tipMarker, "dummydot.png", {0, 0}, -1, 255, kHidden), {0.5f, 0.5f}));
    buildRows(*this, this, rows);

    // As a child of tool 3 the shower moves with it, and its position is in the tool's own space,
    // hence no POSX or POSY. It can only be attached once the first buildRows() has created the
    // tool.
    showerParticles = ParticleSystem::create("showerParticles.plist");
    showerParticles->setPosition(16, 275);
    showerParticles->stopSystem();
    footTool[3]->addChild(showerParticles);

    rows = {
        pic(&footDirt, "OV_FootDirt.png", {530, 388}),
        pic(&toeNail, "OV_ToeNail.png", {458, 698}),
        pic(&toeInjury, "OV_ToeInjury.png", {434, 550}),
    };
    family(rows, fingerInjury, "OV_Fingure%dInjury.png", kFingers);
    family(rows, skinPeel, "OV_SkinPeel%d.png", kPeels);
    family(rows, brownDirt, "OV_BrownDirt%d.png", kBrownDirt);
    family(rows, yellowPus, "OV_YellowPuss%d.png", kPus);
    // kFootArrowPos and kDropPos have an unused entry 0, so they are passed from entry 1; the
    // local tables above start at 0.
    family(rows, footArrow, "InjurtHntArrow.png", kFootArrowPos + 1, 255, kHidden, {0.8f, 0.8f});
    // The drops are visible but at opacity 0. Their loop only hides and shows them, so they stay
    // unseen until something raises the opacity.
    family(rows, waterDrop, "OV_Drops.png", kDropPos + 1, 0);
    family(rows, antisepticDrop, "OV_Tool5Drop.png", kAntiseptic, 255, kHidden);
    rows.push_back(pic(&fallingDrop, "OV_Tool5Drop.png", {0, 0}, 0, 255, kHidden));
    family(rows, creamSpot, "OV_Tool7_Cream.png", kCream, 0);
    buildRows(*this, this, rows);
    // Must follow buildRows(): the loops take each node's current position as their base.
    startFootLoops();
}

// The arrows bob and the drops cycle from the build on, seen or not; the unscaled
// offsets are as the pictures were laid out for the exact-fit window.
void Ostrevane::startFootLoops() {
    for (int i = 1; i <= 4; ++i) {
        // The targets are absolute points computed once from this position, so the bobbing doesn't
        // drift however many laps it runs.
        const Vec2 at = footArrow[i]->getPosition();
        footArrow[i]->runAction(RepeatForever::create(
            chain({moveTo(0.8, {at.x - 20 * POSX, at.y}), moveTo(0.8, {at.x + 10, at.y})})));
    }
    for (int i = 1; i <= 26; ++i) {
        const Vec2 at = waterDrop[i]->getPosition();
        // A drop falls 30 in one second, returns hidden in another, and shows again. Odd drops
        // take 2.7 seconds a lap and even ones 2.5, so the two groups keep shifting against each
        // other.
        waterDrop[i]->runAction(RepeatForever::create(chain(
            {delay(i % 2 ? 0.7 : 0.5), moveTo(1, {at.x, at.y - 30}), hide(), moveTo(1, at), show()})));
    }
}

void Ostrevane::buildZoomLayers() {
    static constexpr Vec2 kGerms[] = {{520, 258}, {546, 228}, {570, 261}, {623, 246}};
    Surgery1& s1 = stage1;
    Surgery2& s2 = stage2;
    Surgery3& s3 = stage3;
    Surgery4& s4 = stage4;
    Surgery5& s5 = stage5;

    std::vector<Row> rows[kStages + 1];
    // redCut starts with a vertical scale of 0, which s1Open() takes as "still closed". cutShade
    // starts at opacity 0 and s1RaiseShade() adds 5 per move: 50 moves reach 250, and the next one
    // completes the step.
    rows[1] = {
        pic(&s1.stageBg, "OV_Surgery1BG.png", {512, 384}),
        pic(&stageArrow, "InjurtHntArrow.png", {615, 332}, 0, 255, kHidden),
        bar(&s1.lineBar, "OV_Sur1_line.png", {622, 232}),
        bar(&s1.cutBar, "OV_Sur1_cut1.png", {622, 232}),
        scaled(pic(&s1.redCut, "OV_Sur1_CutRed.png", {638, 248}), {1, 0}),
        pic(&s1.pinkCut, "OV_Sur1_CutPink.png", {638, 248}, 0, 255, kHidden),
        bar(&s1.smallCutBar, "OV_Sur1_SmallCut.png", {639, 244}),
        pic(&s1.openCut, "OV_Sur1_cut2.png", {629, 249}, 0, 255, kHidden),
        pic(&s1.cutShade, "OV_Sur1_cut4.png", {629, 249}, 0, 0),
    };
    // Opacity 0 also keeps the pieces from being plucked: s1Pluck() accepts only 255, which
    // s1OpenMore() sets.
    family(rows[1], s1.germ, "OV_Surgery1Germs.png", kGerms, 0);
    // Added after the pieces so that stitches and bandage draw over them.
    rows[1].push_back(bar(&s1.stitchBar, "OV_Sur1_Stitches.png", {622, 232}));
    rows[1].push_back(pic(&s1.bandagePicture, "OV_Sur1_Bandage.png", {622, 246}, 0, 255, kHidden));
    rows[2] = {
        pic(&s2.stageBg, "OV_Surgery2BG.png", {512, 384}),
        pic(&s2.nailPicture, "OV_Surgery2Nail1.png", {499, 455}),
        pic(&s2.nailPipe, "OV_Surgery2NailPipe.png", {408, 461}, 0, 255, kHidden),
        pic(&s2.whiteBandage, "OV_Surgery2NailPatto.png", {489, 366}, 0, 255, kHidden),
    };
    rows[3] = {
        pic(&s3.stageBg, "OV_Surgery3BG.png", {512, 384}),
        pic(&s3.skinFlap, "OV_Sur3_Skin1.png", {589, 457}),
        pic(&s3.whiteBandage, "OV_Surgery3NailPatto.png", {493, 400}, 0, 255, kHidden),
    };
    rows[4] = {
        pic(&s4.stageBg, "OV_Surgery4BG.png", {512, 384}),
        pic(&s4.injuryPicture, "OV_Sur4_Injury1.png", {532, 342}),
        pic(&s4.cutPicture, "OV_Sur4_Cut.png", {531, 335}, 0, 255, kHidden),
        bar(&s4.stitchBar, "OV_Sur4_Stitches.png", {531, 335}, /*topDown=*/true),
        pic(&s4.bandagePicture, "OV_Sur4_Tool3.png", {519, 327}, 0, 255, kHidden),
    };
    // The cream's opacity of 0 means "ready to apply", unlike the one-shot targets, which are
    // ready at 255.
    rows[5] = {
        pic(&s5.stageBg, "OV_Surgery5BG.png", {512, 384}),
        pic(&s5.nailPicture, "OV_Surgery5Nail.png", {462, 412}),
        pic(&s5.creamPicture, "OV_Sur5_Cream.png", {458, 407}, 0, 0),
        pic(&s5.bandagePicture, "OV_Surgery5Bandage.png", {468, 410}, 0, 255, kHidden),
        pic(&s5.whiteBandage, "OV_Surgery5Patto.png", {499, 330}, 0, 255, kHidden),
    };

    for (int k = 1; k <= kStages; ++k) {
        Layer* layer = Layer::create();
        // Scale 0 both hides the layer and marks it closed for openView(). At z 5, added after the
        // foot tools, an open layer covers them, while the hint picture and arrow at z 6 stay on
        // top.
        layer->setScale(0.0f);
        addChild(layer, 5);
        zoomLayer[k] = layer;
        // Created last so they draw over the layer's pictures; off screen until their step.
        for (int n = 1; n <= kToolsOf[k]; ++n) {
            const ToolRow& tool = kTools[k][n];
            // The row's scale lets a tool reuse a larger picture: stage 2's tool 3 is the bandage
            // picture at 0.5, parked at {1500, 362}.
            Row r = scaled(pic(&zoomTool[k][n], tool.file, {kParkingX, tool.rest.y}, 5), {tool.scale, tool.scale});
            rows[k].push_back(r);
        }
        buildRows(*this, layer, rows[k]);
    }
    stageArrow->setRotation(80);
    // Runs from the build on, even while the arrow is hidden, until autoStroke() stops it in step
    // 1.
    stageArrow->runAction(RepeatForever::create(
        chain({moveTo(1, {615 * POSX, 332 * POSY + 30}), moveTo(1, design(615, 332))})));
}

// ---- shared step actions ------------------------------------------------------------

int Ostrevane::openView() const {
    // The comparison is exact on purpose: a layer still growing or shrinking, say at 0.6, doesn't
    // count, and the foot view is reported until the scale is 1.
    for (int k = 1; k <= kStages; ++k)
        if (zoomLayer[k]->getScale() == 1.0f) return k;
    return kFootView;
}

Picture* Ostrevane::toolOf(int view, int n) const {
    // The view is checked before it indexes kToolsOf. Tool 0, meaning none held, gives null, and
    // so does tool 3 of view 3, which has only two tools although the array has room for more.
    if (view < 0 || view > kStages || n < 1 || n > kToolsOf[view]) return nullptr;
    return view == kFootView ? footTool[n] : zoomTool[view][n];
}

// Unlike toolOf(), this doesn't check its range, so callers must pass an existing tool. It works
// for the foot view too, since kTools[0] repeats kFootRest.
Vec2 Ostrevane::restOf(int view, int n) const { return design(kTools[view][n].rest); }

// Matches the position the tool was built at; it shares its height with restOf(), so sliding in or
// out is purely horizontal.
Vec2 Ostrevane::parkingOf(int view, int n) const { return design(kParkingX, kTools[view][n].rest.y); }

void Ostrevane::TouchOn() { Director::get().input().setEnabled(true); }
void Ostrevane::TouchOff() { Director::get().input().setEnabled(false); }
