#pragma once
// Level 1: a leg with a fungal infection of a toe. Two main steps on the leg, a
// red arrow that opens a close-up of the toe (the zoom layer) with fourteen zoom
// steps, then four more main steps and the completion popup.
//
// There is no step counter: the held tool's number says which step's move
// handling runs, and each step is started by the callback that ends the one
// before it. Members are public so that tests can look at the level's state.
#include <array>
#include <functional>
#include <string>

#include "app/ScreenFrame.h"
#include "levels/common/SoundThrottle.h"

class setting_penal;
class Hint;
class Particle;

class NailFungalInfection : public Framed<NailFungalInfection>, public SoundThrottle<NailFungalInfection> {
public:
    static constexpr int kMainTools = 6;
    static constexpr int kZoomTools = 14;

    bool init() override;
    // Leaving the screen: the loops the level started stop with it.
    void onExit() override;

    // The level never switches the event dispatcher itself.
    void TouchOn() {}
    // Put-back of the held tool when the finger is lifted.
    void func_ToolEnd();
    // Closes the zoom view and starts main step 3; 1.5 s after the last zoom step.
    void Func_ZoomLayerComplete();

    // The zoom view is open exactly while its layer's scale is 1.
    bool isZoomOpen() const;

    using Picture = engine::Picture;
    template <int N>
    using Pictures = std::array<Picture*, N + 1>;  // numbered from 1; [0] unused

    // ---- state -----------------------------------------------------------------
    int touchEndCount = 0;  // counted, never read
    int heldToolNo = 0;     // main tool being dragged, 1 to 6
    bool isToolHeld = false;
    int heldZoomToolNo = 0;  // zoom tool being dragged, 1 to 14
    bool isZoomToolHeld = false;
    int cntWaterDrop = 0;  // only logged
    bool isDropEnd = false;
    bool isCottonReady = false;
    bool isCotton2Ready = false;
    std::array<std::string, 60> strInstruction;

    // ---- overlays ----------------------------------------------------------------
    setting_penal* settingPanel = nullptr;
    Particle* particleLayer = nullptr;
    Hint* hintOverlay = nullptr;

    // ---- main view -------------------------------------------------------------
    Picture* bgPicture = nullptr;
    Picture* hintPicture = nullptr;
    Picture* tipMarker = nullptr;
    Picture* legPicture = nullptr;
    Picture* redArrow = nullptr;
    Picture* arrowTarget = nullptr;
    Pictures<kMainTools> mainTool{};
    Picture* waterStream = nullptr;
    Pictures<12> waterDrop{};
    Pictures<6> toePicture{};
    Pictures<5> swellToe{};
    Pictures<3> greenInjury{}, greenCream{};
    int cntGreenCream = 0;
    Pictures<2> injectionSpot{};
    int injectionSpotNo = 0;
    Picture* dropTarget = nullptr;
    Picture* blueDrop = nullptr;
    Picture* dropInfection = nullptr;
    Picture* fungalInjury = nullptr;
    Pictures<3> fungalCream{};
    int cntFungalCream = 0;

    // ---- zoom view -------------------------------------------------------------
    engine::Layer* zoomLayer = nullptr;
    Picture* zoomTipMarker = nullptr;
    Picture* zoomBgPicture = nullptr;
    Picture* zoomLegPicture = nullptr;
    Pictures<kZoomTools> zoomTool{};
    Pictures<5> zoomSwell{}, zoomRoundHint{};
    int cntSwell = 0;
    Pictures<3> zoomInjury{}, zoomCream{};
    int cntZoomCream = 0;
    Picture* cotton = nullptr;
    Picture* greenDrop = nullptr;
    Picture* cottonTarget = nullptr;
    Picture* cottonInjury = nullptr;
    Pictures<3> rash{};
    int cntRash = 0;
    Picture* rashPatch = nullptr;
    Pictures<3> blueDropTarget{}, zoomBlueDrop{};
    int cntBlueDrop = 0;
    int blueDropNo = 0;  // one for all three drops: the last dot touched
    Picture* greenNail = nullptr;
    Picture* pulledNail = nullptr;
    Picture* cotton2 = nullptr;
    Picture* greenDrop2 = nullptr;
    Picture* cottonTarget2 = nullptr;
    Picture* redNail = nullptr;
    Picture* nailCream = nullptr;
    Picture* creamTarget = nullptr;
    Picture* newNailOnTool = nullptr;
    Picture* newNail = nullptr;
    Picture* injuredNail = nullptr;
    Picture* toolNail = nullptr;
    Picture* fungalSpot = nullptr;
    Picture* redFinger = nullptr;

protected:
    void touchBegan(const TouchPoint& touch) override;
    void touchMoved(const TouchPoint& touch) override;
    void touchEnded(const TouchPoint& touch) override;

private:
    // ---- build -----------------------------------------------------------------
    void fillInstructions();
    void addOverlays();
    void buildMainView();
    void buildZoomView();

    // ---- touch dispatch ----------------------------------------------------------
    // Move handling by held tool number; [0] stands for no tool.
    using Move = void (NailFungalInfection::*)(engine::Vec2);
    static const Move kMainMoves[kMainTools + 1];
    static const Move kZoomMoves[kZoomTools + 1];
    void pickZoomItem(engine::Vec2 p);
    void pickMainItem(engine::Vec2 p);
    void moveZoomTool(engine::Vec2 p);
    void moveMainTool(engine::Vec2 p);
    // The tip marker at (minX + dx, maxY - dy) of the tool's box.
    void placeProbe(Picture* probe, const Picture* tool, engine::Vec2 offset);
    static bool meets(const engine::Node* a, const engine::Node* b);
    // Lowers a rubbed target, or clears it once below `floor`. True when cleared.
    static bool rub(Picture* target, int amount, int floor);

    // ---- shared step actions --------------------------------------------------------
    void speak(int key);
    static void stopAllAndPlay(const char* file);
    // A fill mark claimed at once (opacity 1), so that it takes no second hit while it fades in.
    void fillMark(Picture* mark, double fadeSeconds);
    // A tool whose step is over is taken up no more (opacity 253, short of a pick's
    // 255), though it may still wait idle or slide out; picked again, its put-back
    // would park it in the view, over the next step's tool.
    static void retire(Picture* tool);
    void burst(engine::Vec2 at, float delay);
    void showHint(const char* file, double after);
    engine::Vec2 design(float x, float y) const { return {x * POSX, y * POSY}; }
    engine::Vec2 design(engine::Vec2 p) const { return design(p.x, p.y); }
    // x 1500 (scaled unless asked otherwise) at the design y.
    engine::Vec2 offscreen(float y, bool scaledX = true) const;
    void slideIn(Picture* tool, engine::Vec2 rest, double delay, std::function<void()> then);

    // ---- main view steps -------------------------------------------------------------
    void mainStep1Move(engine::Vec2 p);
    void mainStep2Start();
    void mainStep2Move(engine::Vec2 p);
    void arrowStepStart();
    void arrowTapped();
    void mainStep3Move(engine::Vec2 p);
    void mainStep4Move(engine::Vec2 p);
    void injectionTapped();
    void mainStep4End();
    void mainStep5Move(engine::Vec2 p);
    void mainStep5DropFallen();
    void mainStep6Move(engine::Vec2 p);
    void mainStep6End();
    // Drops 1 to 10 all full (step 1) or all wiped (step 2).
    bool allDropsAt(int opacity) const;
    // The way out of the jug and the towel once their step is done.
    void leaveRight(Picture* tool, std::function<void()> then);

    // ---- zoom view steps ---------------------------------------------------------------
    void z1Move(engine::Vec2 p);
    // z2, z4 and z5 start alike: their text, their tool in and faded up, their hint.
    void startFadedZoomStep(int step, int text, const char* hint, double hintAfter);
    void z2Start();
    void z2Move(engine::Vec2 p);
    // The dropper of z3 or z7 let go over its cotton; false while it misses it.
    bool dropperOverCotton(Picture* dropper, const Picture* target, Picture* drop);
    void z3Move(engine::Vec2 p);
    void z3DropFallen();
    void z4Start();
    void z4Move(engine::Vec2 p);
    void z5Start();
    void z5Move(engine::Vec2 p);
    void z5DropFallen();
    void z6Move(engine::Vec2 p);
    void z7Start();
    void z7Move(engine::Vec2 p);
    void z7DropFallen();
    void z8Start();
    void z8Move(engine::Vec2 p);
    // z9 to z14 start alike: their text, their tool in from the right, their hint.
    void startLateZoomStep(int step);
    void z9Move(engine::Vec2 p);
    void z10Move(engine::Vec2 p);
    void z11Move(engine::Vec2 p);
    void z12Move(engine::Vec2 p);
    void z13Move(engine::Vec2 p);
    void z14Move(engine::Vec2 p);
    // The rubbing steps z10, z11, z12 and z14: one target, the tool's own box.
    bool rubWithOwnBox(int tool, Picture* target, int amount, int floor, const char* sound);
    // A zoom tool's way out at the end of z10 to z14: delay 0.2 s, slide, fade.
    void zoomToolLeaves(int tool, float y, std::function<void()> then);
};
