/*
 * Sets the level up: builds its two views from tables of pictures, fills in the spoken
 * instructions and supplies the small actions the steps are written with. init runs these in
 * order, so that texts, overlays and pictures exist before touches are turned on. Tools start
 * parked to the right and slide in for their step, while the zoom view waits as a layer at scale
 * 0. The pictures also carry state: steps read opacity and scale to tell what is done, so changing
 * a starting value in the tables can change the play and not just the look.
 */
#include "levels/level1/NailFungalInfection.h"

#include "app/globals.h"
#include "bridge/TextToSpeechController.h"
#include "levels/common/Chains.h"
#include "levels/level1/Places.h"
#include "overlays/Hint.h"
#include "overlays/Particle.h"
#include "overlays/setting_penal.h"

using namespace engine;
using namespace chains;
using namespace level1;

namespace {

constexpr double kBannerPeriod = 0.5;

// How a row's scale follows the layout factors.
enum class Fit {
    Avg,      // POSAVG x k
    Stretch,  // (POSX x k, POSY x k)
    Unit,     // 1 on every window size
    Zero,     // grown later by an action
};

// One picture of a view, in creation order. A row with `parent` becomes a child
// of that earlier row's picture, placed in its own space.
struct Row {
    // Address of the level's member that receives the picture; buildRows writes it once the
    // picture is in the tree.
    Picture** slot;
    const char* file;
    // Design coordinates, multiplied by POSX and POSY when the row is built, for child rows too.
    Vec2 at;
    Fit fit;
    // Extra factor on the scale; Unit and Zero ignore it.
    float k;
    int z;
    // 0 keeps a picture unseen but ready for a fade, as the drops and cream marks need; a picture
    // with `visible` false has to be shown first, whatever its opacity.
    int opacity;
    bool visible;
    // Points to the parent's slot, not to its picture: the whole table is evaluated before the
    // first picture is created, so the slot is not filled yet at that time.
    Picture** parent;
    bool rawX;  // x kept as written on every window size
};

constexpr bool kShown = true, kHidden = false;

// The plain case: average scale, z 0, opaque and shown. The wrappers below change what differs.
Row row(Picture** slot, const char* file, Vec2 at, int z = 0, int opacity = 255, bool visible = kShown) {
    return {slot, file, at, Fit::Avg, 1.0f, z, opacity, visible, nullptr, false};
}
// Takes the row by value and returns the changed copy, as the other wrappers do, so they can be
// nested around row() in a table.
Row scaled(Row r, Fit fit, float k = 1.0f) {
    r.fit = fit;
    r.k = k;
    return r;
}
Row childOf(Picture** parent, Row r) {
    r.parent = parent;
    return r;
}
// The jug and the green tube wait at x 1500 itself, not at 1500 x POSX like the others.
Row parkedRaw(Row r) {
    r.rawX = true;
    return r;
}

}  // namespace

// The order matters: speak(1) reads the texts, and the step code uses the picture members without
// checking them for null.
bool NailFungalInfection::init() {
    // A failed frame ends here, before anything of the level is built.
    if (!initFrame(kBannerPeriod)) return false;
    touchEndCount = 1;
    fillInstructions();
    // Only queued here; the words are looked up 0.2 s into the action, by which time the
    // instructions are filled in.
    runAction(chain({delay(0.2), call([this] { speak(1); })}));
    addOverlays();
    buildMainView();
    buildZoomView();
    finishFrame();
    // Last, once the tables have set the pictures that touch handling works on.
    TouchOn();
    return true;
}

// Loops started through playLooped, such as the water while the jug is dragged, would otherwise
// outlast the level.
void NailFungalInfection::onExit() {
    stopLoops();
    Framed::onExit();
}

// The keys are what speak() takes, and they are not step numbers. The arrow uses key 3, so from
// there the main view runs one ahead: mainTool[3] arrives with speak(4), mainTool[6] with
// speak(7). Key 31 is spoken as the first zoom tool arrives.
void NailFungalInfection::fillInstructions() {
    static constexpr std::pair<int, const char*> kTexts[] = {
        {1, "Wash The Leg"},
        {2, "Wipe water with the towel"},
        {3, "Click On The Arrow "},
        {4, "Apply Cream On Infection"},
        {5, "Apply Injection"},
        {6, "Apply Some Drop"},
        {7, "Use Fungal Infection Cream to remove Fungal Infection"},
        {31, "Rub The Ice"},
        {32, "Apply Some Cream"},
        {33, "Put A Drop on Cotton"},
        {34, "Apply Cotton On Injury"},
        {35, "Clean Out the Rashes"},
        {36, "Apply Some Liquid to Remove The Rashes"},
        {37, "Take Out The Nail"},
        {38, "Put A Drop on Cotton"},
        {39, "Apply Cotton On Injury"},
        {40, "Apply Cream On Nail"},
        {41, "Set the New Nail"},
        {42, "Wipe Out the cream"},
        // z11 and z12 speak nothing: the empty text only cuts off the one before.
        {43, ""},
        {44, ""},
        {45, "Apply Fungal Infection Cream"},
        {46, "Rub The Cotton On the Cream"},
    };
    for (const auto& [key, text] : kTexts) strInstruction[key] = text;
}

// z 100 puts the overlays above both views, over the held tools at 50 and the hint picture at 70,
// although they are added first.
void NailFungalInfection::addOverlays() {
    settingPanel = setting_penal::create();
    particleLayer = Particle::create();
    hintOverlay = Hint::create();
    addChild(settingPanel, 100);
    addChild(particleLayer, 100);
    addChild(hintOverlay, 100);
}

namespace {

// Creates the pictures in table order. Among siblings of equal z the later row is drawn on top, so
// moving a row can change what covers what.
void buildRows(const ScreenFrame& frame, Node* view, std::initializer_list<Row> rows) {
    for (const Row& r : rows) {
        Picture* picture = Picture::create(r.file);
        // With POSX 1.25 a row at x 512 lands on 640; a raw x of 1500 stays 1500, where a scaled
        // one would become 1875.
        picture->setPosition(r.rawX ? r.at.x : r.at.x * frame.POSX, r.at.y * frame.POSY);
        switch (r.fit) {
            case Fit::Avg: picture->setScale(frame.POSAVG * r.k); break;
            // The two axes scale separately, so a background fills a window of another shape; Avg
            // keeps a picture's proportions.
            case Fit::Stretch: picture->setScale(frame.POSX * r.k, frame.POSY * r.k); break;
            case Fit::Unit: picture->setScale(1.0f); break;
            // The picture is in place but has no size until an action scales it up.
            case Fit::Zero: picture->setScale(0.0f); break;
        }
        picture->setOpacity(r.opacity);
        picture->setVisible(r.visible);
        // The parent's slot is read now, so its row must stand earlier in the same table, as
        // mainTool[1] does before waterStream.
        Node* parent = r.parent ? static_cast<Node*>(*r.parent) : view;
        parent->addChild(picture, r.z);
        *r.slot = picture;
    }
}

}  // namespace

// Builds the whole-leg view. Tools wait at kOffscreenX, and the numbered arrays are filled from
// index 1, which is where the steps' loops start counting.
void NailFungalInfection::buildMainView() {
    constexpr float park = kOffscreenX;
    buildRows(*this, this, {
        scaled(row(&bgPicture, "NFI_BG.png", {512, 384}), Fit::Stretch),
        scaled(row(&hintPicture, "NFI_Hint1.png", {99, 495}, 70), Fit::Stretch),
        scaled(row(&tipMarker, "NFI_dummydot.png", {0, 0}, -1, 255, kHidden), Fit::Stretch, 0.5f),
        row(&legPicture, "NFI_Leg.png", {509, 386}),
        row(&redArrow, "NFI_RedArrow.png", {372, 702}, 0, 255, kHidden),
        row(&waterDrop[1], "NFI_FullDrop.png", {491, 594}, 0, 0),
        row(&waterDrop[2], "NFI_FullDrop.png", {565, 585}, 0, 0),
        row(&waterDrop[3], "NFI_FullDrop.png", {614, 532}, 0, 0),
        row(&waterDrop[4], "NFI_FullDrop.png", {490, 495}, 0, 0),
        row(&waterDrop[5], "NFI_FullDrop.png", {553, 475}, 0, 0),
        row(&waterDrop[6], "NFI_FullDrop.png", {487, 377}, 0, 0),
        row(&waterDrop[7], "NFI_FullDrop.png", {593, 429}, 0, 0),
        row(&waterDrop[8], "NFI_FullDrop.png", {554, 354}, 0, 0),
        row(&waterDrop[9], "NFI_FullDrop.png", {469, 270}, 0, 0),
        row(&waterDrop[10], "NFI_FullDrop.png", {536, 248}, 0, 0),
        // Never used by a step: they wait far right for the whole level.
        row(&waterDrop[11], "NFI_FullDrop.png", {2500, 386}, 0, 0),
        row(&waterDrop[12], "NFI_FullDrop.png", {2500, 386}, 0, 0),
        row(&toePicture[1], "NFI_Toe_Infection_1.png", {552, 593}),
        row(&toePicture[2], "NFI_wrinkle2.png", {541, 599}),
        row(&toePicture[3], "NFI_Injured_Toe.png", {464, 685}),
        row(&toePicture[4], "NFI_green_Finger1.png", {541, 701}),
        row(&toePicture[5], "NFI_BurnSpot.png", {583, 642}),
        row(&toePicture[6], "NFI_Infection2.png", {570, 598}),
        row(&swellToe[1], "NFI_SwellToe_1.png", {438, 693}),
        row(&swellToe[2], "NFI_SwellToe_2.png", {596, 667}),
        row(&swellToe[3], "NFI_SwellToe_3.png", {540, 715}),
        row(&swellToe[4], "NFI_SwellToe_4.png", {635, 621}),
        row(&swellToe[5], "NFI_SwellToe_5.png", {666, 563}),
        parkedRaw(row(&mainTool[1], "NFI_Tool1.png", {park, 321}, 50)),
        childOf(&mainTool[1], row(&waterStream, "NFI_Too1_Water1.png", {-14, 448})),
        row(&mainTool[2], "NFI_Tool2.png", {park, 308}, 50),
        parkedRaw(row(&mainTool[3], "NFI_GreenTube.png", {park, 269}, 50)),
        row(&greenInjury[1], "NFI_Green_Injury1.png", {465, 552}),
        row(&greenInjury[2], "NFI_Green_Injury2.png", {550, 294}),
        row(&greenInjury[3], "NFI_Green_Injury3.png", {432, 182}),
        row(&greenCream[1], "Img_TubeOnLeg.png", {463, 546}, 0, 0),
        row(&greenCream[2], "Img_TubeOnLeg.png", {550, 282}, 0, 0),
        row(&greenCream[3], "Img_TubeOnLeg.png", {426, 193}, 0, 0),
        row(&mainTool[4], "NFI_Injection1.png", {park, 236}),
        row(&injectionSpot[1], "NFI_Injection_Injury1.png", {602, 457}),
        row(&injectionSpot[2], "NFI_Injection_Injury2.png", {547, 197}),
        // Behind the background: a hit area, never seen.
        scaled(row(&dropTarget, "NFI_dummydot.png", {600, 557}, -1), Fit::Avg, 0.6f),
        row(&mainTool[5], "NFI_Zoom_Tool5.png", {park, 246}, 50),
        row(&blueDrop, "NFI_BlueDrop.png", {529, 468}, 0, 255, kHidden),
        row(&dropInfection, "NFI_Drop_Infection.png", {483, 406}),
        row(&mainTool[6], "Img_Zoom_Tool13.png", {park, 260}, 50),
        row(&fungalInjury, "NFI_FungalInjury.png", {503, 343}),
        row(&fungalCream[1], "Img_TubeOnLeg.png", {503, 509}, 0, 0),
        row(&fungalCream[2], "Img_TubeOnLeg.png", {497, 349}, 0, 0),
        row(&fungalCream[3], "Img_TubeOnLeg.png", {499, 221}, 0, 0),
        // 254 until the arrow step fades it in; 250 once tapped.
        scaled(row(&arrowTarget, "NFI_dummydot.png", {440, 701}, 0, 254, kHidden), Fit::Avg, 0.8f),
    });

    tipMarker->setColor(Color3B::black());
    // Turned a quarter; the bobbing below moves it 10 design units sideways and back, one second a
    // round.
    redArrow->setRotation(-90);
    // The arrow bobs from the build on, hidden or not.
    redArrow->runAction(RepeatForever::create(
        chain({moveTo(0.5, design(382, 702)), moveTo(0.5, design(372, 702))})));
    // Alternates pictures 1 and 2, 0.1 s each, for as long as the level runs; the steps only deal
    // with whether the stream is visible.
    waterStream->runAction(
        RepeatForever::create(Animate::createNumbered("NFI_Too1_Water%d.png", 1, 2, 0.1)));
    // The first tool comes in by itself, since no earlier step ends with bringing it. It is at
    // rest 0.7 s after the build.
    mainTool[1]->runAction(chain({delay(0.2), moveTo(0.5, design(kMainRest[1]))}));
}

// Builds the close-up under a layer of its own, so that one scale opens or closes all of it. The
// layer has to exist before its rows are added to it.
void NailFungalInfection::buildZoomView() {
    zoomLayer = Layer::create();
    // Closed: arrowTapped sets the scale to 1 and Func_ZoomLayerComplete sets it back to 0.
    zoomLayer->setScale(0.0f);
    // Above the leg's pictures at z 0, yet below the hint picture at 70, so the same hint serves
    // both views.
    addChild(zoomLayer, 30);

    constexpr float park = kOffscreenX;
    // Here z decides what covers what: the rash patch at 19 lies under the rashes at 20, each
    // cream at 21 covers its injury at 20, and the drops at 51 show over the tools at 50.
    // greenNail and pulledNail share file and place, so swapping one for the other makes no jump.
    buildRows(*this, zoomLayer, {
        scaled(row(&zoomBgPicture, "NFI_BG.png", {512, 384}), Fit::Stretch),
        row(&zoomLegPicture, "NFI_ZoomLeg.png", {512, 386}),
        row(&zoomSwell[1], "NFI_Z_Swell1.png", {300, 521}),
        row(&zoomRoundHint[1], "NFI_ZoomRoundHint_1.png", {285, 550}, 50),
        row(&zoomSwell[2], "NFI_Z_Swell2.png", {516, 568}),
        row(&zoomRoundHint[2], "NFI_ZoomRoundHint_2.png", {524, 575}, 50),
        row(&zoomSwell[3], "NFI_Z_Swell3.png", {645, 464}),
        row(&zoomRoundHint[3], "NFI_ZoomRoundHint_3.png", {649, 473}, 50),
        row(&zoomSwell[4], "NFI_Z_Swell4.png", {710, 388}),
        row(&zoomRoundHint[4], "NFI_ZoomRoundHint_4.png", {726, 384}, 50),
        row(&zoomSwell[5], "NFI_Z_Swell5.png", {774, 255}),
        row(&zoomRoundHint[5], "NFI_ZoomRoundHint_5.png", {781, 238}, 50),
        scaled(row(&zoomTipMarker, "NFI_dummydot.png", {park, 186}, 0, 255, kHidden), Fit::Avg, 0.5f),
        row(&zoomTool[1], "NFI_Zoom_Tool1.png", {park, 186}, 50),
        scaled(row(&zoomTool[2], "NFI_Zoom_Tool2.png", {park, 235}, 50), Fit::Avg, 0.9f),
        row(&zoomInjury[1], "NFI_Zoom_Injury2_1.png", {457, 369}, 20),
        row(&zoomCream[1], "Img_TubeOnLeg.png", {453, 357}, 21, 0),
        row(&zoomInjury[2], "NFI_Zoom_Injury2_2.png", {556, 357}, 20),
        row(&zoomCream[2], "Img_TubeOnLeg.png", {551, 352}, 21, 0),
        row(&zoomInjury[3], "NFI_Zoom_Injury2_3.png", {634, 307}, 20),
        row(&zoomCream[3], "Img_TubeOnLeg.png", {626, 301}, 21, 0),
        row(&zoomTool[3], "NFI_Zoom_Tool3.png", {park, 234}, 50),
        scaled(row(&greenDrop, "NFI_GreenDrop.png", {511, 384}, 51), Fit::Zero),
        row(&cotton, "NFI_WhiteCotton.png", kCottonRest, 50, 0),
        row(&cottonTarget, "NFI_dummydot.png", {643, 481}, 20, 255, kHidden),
        row(&redFinger, "NFI_Zoom_RedFinger.png", {601, 429}, 20),
        row(&cottonInjury, "NFI_ZoomTool_Injury_3.png", {577, 364}, 20),
        row(&zoomTool[4], "NFI_Zoom_Tool4.png", {park, 234}, 50),
        row(&rash[1], "NFI_ZoomTool_Injury_4_1.png", {395, 379}, 20),
        row(&rash[2], "NFI_ZoomTool_Injury_4_2.png", {539, 427}, 20),
        row(&rash[3], "NFI_ZoomTool_Injury_4_3.png", {650, 293}, 20),
        row(&zoomTool[5], "NFI_Zoom_Tool5.png", {park, 234}, 50),
        row(&rashPatch, "NFI_ZoomTool_Injury_5.png", {523, 358}, 19),
        scaled(row(&blueDropTarget[1], "NFI_dummydot.png", {370, 450}, 0, 255, kHidden), Fit::Avg, 0.6f),
        scaled(row(&zoomBlueDrop[1], "NFI_BlueDrop.png", {396, 465}, 20), Fit::Zero),
        scaled(row(&blueDropTarget[2], "NFI_dummydot.png", {512, 450}, 0, 255, kHidden), Fit::Avg, 0.6f),
        scaled(row(&zoomBlueDrop[2], "NFI_BlueDrop.png", {534, 480}, 20), Fit::Zero),
        scaled(row(&blueDropTarget[3], "NFI_dummydot.png", {684, 450}, 0, 255, kHidden), Fit::Avg, 0.6f),
        scaled(row(&zoomBlueDrop[3], "NFI_BlueDrop.png", {713, 367}, 20), Fit::Zero),
        row(&zoomTool[6], "NFI_Zoom_Tool6.png", {park, 234}, 50),
        row(&greenNail, "NFI_Zoom_GreenNail.png", {366, 534}, 48),
        row(&pulledNail, "NFI_Zoom_GreenNail.png", {366, 534}, 50, 255, kHidden),
        row(&zoomTool[7], "NFI_Zoom_Tool3.png", {park, 234}, 50),
        scaled(row(&greenDrop2, "NFI_GreenDrop.png", {511, 384}, 51), Fit::Zero),
        row(&cotton2, "NFI_WhiteCotton.png", kCottonRest, 50, 0),
        row(&cottonTarget2, "NFI_dummydot.png", {643, 481}, 20, 255, kHidden),
        scaled(row(&redNail, "NFI_Zoom_RedNail.png", {365, 535}, 25), Fit::Unit),
        row(&zoomTool[8], "NFI_ZoomTool_8.png", {park, 230}, 50),
        row(&nailCream, "NFI_NailCream.png", {365, 527}, 25, 0),
        scaled(row(&creamTarget, "NFI_dummydot.png", {412, 552}, 20, 255, kHidden), Fit::Avg, 0.5f),
        row(&zoomTool[9], "NFI_Zoom_Tool6.png", {park, 216}, 50),
        childOf(&zoomTool[9], row(&newNailOnTool, "NFI_Zoom_CleanNail.png", {50, -4}, 50)),
        row(&newNail, "NFI_Zoom_CleanNail.png", {365, 543}, 50, 255, kHidden),
        row(&zoomTool[10], "NFI_WhiteCotton.png", {park, 222}, 50),
        row(&zoomTool[11], "NFI_Zoom_Tool11.png", {park, 234}, 50),
        row(&injuredNail, "NFI_Zoom_InjuredNail2.png", {520, 542}, 20),
        row(&zoomTool[12], "NFI_Zoom_Tool4.png", {park, 234}, 50),
        row(&toolNail, "NFI_Zoom_Tool12_Nail.png", {609, 486}, 20),
        row(&zoomTool[13], "Img_Zoom_Tool13.png", {park, 234}, 50),
        row(&fungalSpot, "Img_TubeOnLeg.png", {600, 394}, 20, 0),
        row(&zoomTool[14], "NFI_WhiteCotton.png", {park, 234}, 50),
    });
}

// ---- shared step actions ------------------------------------------------------------

void NailFungalInfection::speak(int key) {
    TextToSpeechController::text_To_Speech(strInstruction[key].c_str(), strVocalLang);
}

// Cuts off loops and throttled sounds as well. The throttle's flag is left as it is, so a
// throttled sound stays blocked until its own reset has run.
void NailFungalInfection::stopAllAndPlay(const char* file) {
    Director::get().audio().stopAllEffects();
    Director::get().audio().playEffect(file);
}

// Callers take a mark only at opacity 0 and count it once.
void NailFungalInfection::fillMark(Picture* mark, double fadeSeconds) {
    stopAllAndPlay("NFI_cream put.mp3");
    // Marks it as taken at once. Left at 0 until the fade gets going, it could be counted again on
    // the next move, and three counts on one mark would end the step.
    mark->setOpacity(1);
    mark->runAction(fadeIn(fadeSeconds));
    burst(mark->getPosition(), 0.5f);
}

// Opacity doubles as a tool's state: 255 is ready, 254 is the injection waiting for its tap, 253
// is out of play. The eye cannot tell them apart. A later fade overwrites the value; the dropper
// leaves without one and stays at 253.
void NailFungalInfection::retire(Picture* tool) { tool->setOpacity(253); }

void NailFungalInfection::burst(Vec2 at, float delaySeconds) {
    particleLayer->showParticle(at, false, delaySeconds);
}

// The texture changes at once and only the showing waits. A hint still on screen therefore
// switches immediately; to have a pause, hide it first, as mainStep4End does before its 0.7 s.
void NailFungalInfection::showHint(const char* file, double after) {
    hintPicture->setTexture(file);
    hintPicture->runAction(chain({delay(after), show()}));
}

// y is always scaled, x only on request. With POSX 1.25 and POSY 1, kOffscreenX being 1500, y 235
// gives (1500, 235) unscaled and (1875, 235) scaled.
Vec2 NailFungalInfection::offscreen(float y, bool scaledX) const {
    return {scaledX ? kOffscreenX * POSX : kOffscreenX, y * POSY};
}

// `rest` is in design coordinates and is converted here, so pass it unconverted. `then` runs once
// the tool has arrived: with a delay of 2, as for mainTool[4], that is 2.5 s after the call.
void NailFungalInfection::slideIn(Picture* tool, Vec2 rest, double delaySeconds,
                                  std::function<void()> then) {
    tool->runAction(chain({delay(delaySeconds), moveTo(0.5, design(rest)), call(std::move(then))}));
}

// The exact comparison holds because the layer's scale is set directly to 0 or 1; if it were
// animated, the view would count as closed until the last frame.
bool NailFungalInfection::isZoomOpen() const { return zoomLayer->getScale() == 1.0f; }
