#pragma once
// Level 6: the repair of a torn foot tendon. A tap on the leg opens zoom layer A
// (the leg: mark, clean, cut, clamp and open the incision); zoom layer B (the
// foot: three wires through the torn muscle, the muscle joined, two holes
// drilled, the wire ends fixed, two screws set) lies over it from step 10 to
// step 17; back in zoom layer A the wound is stitched, creamed and covered.
//
// `stepNo` runs 1 to 20 and never goes back. A step's end sets the next number
// and asks for `endtoolfunc`, the entry of the step, through a one-shot timer
// that exists at most once: an entry still waiting runs the step current when it
// fires. State lives in the pictures (opacity, visibility, tags, running
// actions). Members are public so that tests can look at the level's state.
#include <array>
#include <string>

#include "app/ScreenFrame.h"
#include "levels/common/SoundThrottle.h"

class setting_penal;
class Hint;
class Particle;

class FootTendonRepair : public Framed<FootTendonRepair>, public SoundThrottle<FootTendonRepair> {
public:
    static constexpr int kLastStep = 20;  // the level end

    bool init() override;

    // The entry of step `stepNo` (2 to 20; nothing for other values).
    void endtoolfunc();
    // Shows hint picture `hintNo`, or hides it when `hintNo` is 0.
    void hintFunc();
    // The pick-up sound.
    void TapSound();
    void EntrySound() {}
    void TouchOn();
    void TouchOff();

    using Picture = engine::Picture;
    using Bar = engine::ProgressBar;

    // ---- fields, in the level's own order ----------------------------------------
    int touchEndCount = 0;  // counted, never read
    std::array<std::string, 100> strInstruction;

    setting_penal* settingPanel = nullptr;
    Particle* particleLayer = nullptr;
    Hint* hintOverlay = nullptr;

    Picture* baseBgPicture = nullptr;
    Picture* bgPicture = nullptr;
    Picture* hintArrow = nullptr;
    Picture* tipMarkerA = nullptr;
    Picture* tipMarkerB = nullptr;

    engine::Layer* zoomLayerA = nullptr;
    Picture* zoomBgA = nullptr;
    Picture* shadeA = nullptr;
    Picture* legSkin = nullptr;
    Picture* legPicture = nullptr;
    Picture* legCut = nullptr;
    std::array<Picture*, 20> cutCheckpoint{};  // 1 to 10 used
    Picture* cutMarkLine = nullptr;
    Bar* markBar = nullptr;
    Bar* woundBar = nullptr;
    Picture* liquidMark = nullptr;
    std::array<Picture*, 50> stitch{};  // 1 to 20 used
    Picture* penTool = nullptr;
    Picture* cutTool = nullptr;
    Picture* leftClamp = nullptr;
    Picture* rightClamp = nullptr;
    Picture* cottonPad = nullptr;
    Picture* liquidBottle = nullptr;
    Picture* liquidDrop = nullptr;
    Picture* stitchTool = nullptr;
    Picture* creamTool = nullptr;
    Picture* bandAid = nullptr;
    Bar* creamBar = nullptr;

    engine::Layer* zoomLayerB = nullptr;
    Picture* zoomBgB = nullptr;
    Picture* shadeB = nullptr;
    Picture* footSkinRedBone = nullptr;
    Picture* footBone = nullptr;
    Picture* wireLeft1 = nullptr;
    Picture* wireLeftBent1 = nullptr;
    Picture* wireLeft2 = nullptr;
    Picture* wireLeftBent2 = nullptr;
    Picture* wireLeft3 = nullptr;
    Picture* wireLeftBent3 = nullptr;
    Picture* wireRight1 = nullptr;
    Picture* wireRightBent1 = nullptr;
    Picture* wireRight2 = nullptr;
    Picture* wireRightBent2 = nullptr;
    Picture* wireRight3 = nullptr;
    Picture* wireRightBent3 = nullptr;
    std::array<Picture*, 10> wireProbe{};       // 1 to 6 used
    std::array<engine::Vec2, 10> wirePoint{};  // 1 to 6 used, scaled
    Picture* sewingNeedle = nullptr;
    Picture* needleWire1 = nullptr;
    Picture* needleWire2 = nullptr;
    Picture* needleWire3 = nullptr;
    Picture* cutBone = nullptr;
    Picture* footSkin = nullptr;     // never shown
    Picture* footSkinCut = nullptr;  // never shown
    Picture* boneHole1 = nullptr;
    Picture* drillScrew1 = nullptr;
    Picture* boneHole2 = nullptr;
    Picture* drillScrew2 = nullptr;
    Picture* skinTool = nullptr;
    Picture* drillTool = nullptr;
    Picture* sewingTool = nullptr;
    Picture* screwDriver = nullptr;

    Picture* hintPicture = nullptr;
    bool allTargetsDone = false;
    bool isToolHeld = false;
    int stepNo = 0;
    int hintNo = 0;

    // One wire: its two ends, straight and bent, and the piece hanging from the
    // needle while the needle carries it. k = 1 to 3.
    struct Wire {
        Picture* left;
        Picture* leftBent;
        Picture* right;
        Picture* rightBent;
        Picture* onNeedle;
    };
    Wire wire(int k) const;

protected:
    void touchBegan(const TouchPoint& touch) override;
    void touchMoved(const TouchPoint& touch) override;
    void touchEnded(const TouchPoint& touch) override;

private:
    // ---- build -------------------------------------------------------------------
    void fillInstructions();
    void addOverlays();
    void buildMainView();
    void buildZoomLayerA();
    void buildZoomLayerB();

    // ---- the step table and the touch dispatch -------------------------------------
    enum class Began { Nothing, Tap, PickTool, PickNeedle };
    enum class View { A, B };
    using Handler = void (FootTendonRepair::*)(engine::Vec2);
    using Entry = void (FootTendonRepair::*)();
    struct Step {
        Began began;
        Handler tap;                        // a tap step's touch began
        Picture* FootTendonRepair::*tool;   // picked, dragged and put back
        engine::Vec2 rest;                  // design point of the put-back
        View view;                          // the zoom layer a drag is converted into
        Handler move;                       // the drag
    };
    static const Step kSteps[kLastStep + 1];
    static const Entry kEntries[kLastStep + 1];
    static const Step* stepOf(int n);
    void pickUp(const Step& step, engine::Vec2 p);

    // ---- shared step actions --------------------------------------------------------
    engine::Vec2 design(engine::Vec2 p) const { return {p.x * POSX, p.y * POSY}; }
    // A design point, then shifted by dx points after scaling (the parking places).
    engine::Vec2 shifted(engine::Vec2 p, float dx) const { return design(p) + engine::Vec2{dx, 0}; }
    void speakAfter(int key, double seconds);
    // The previous step's tool moves away: 0 s delay, move-to in 1 s.
    void leave(Picture* tool, engine::Vec2 to);
    // The step's tool comes to its rest position after `after` s.
    enum class Ease { None, BackOut };
    void slideIn(Picture* tool, engine::Vec2 rest, double after, double seconds, Ease ease);
    void nextStep(int step, double after);
    void play(const char* file);
    static bool meets(const engine::Node* a, const engine::Node* b);
    // Runs no action: a tool on its way cannot be taken, a target still moving not tapped.
    static bool idle(const engine::Node* n);

    // ---- step entries ----------------------------------------------------------------
    void enterMarking();
    void enterWetting();
    void enterRubbing();
    void enterCutting();
    void enterLeftClamp();
    void enterRightClamp();
    void enterFirstOpening();
    void enterSecondOpening();
    void enterFirstWire();
    void enterNextWire(int k);
    void enterSecondWire() { enterNextWire(2); }
    void enterThirdWire() { enterNextWire(3); }
    void enterJoining();
    void enterDrilling();
    void enterFixingWires();
    void enterScrewing();
    void enterStitching();
    void enterCream();
    void enterBandAid();
    void enterLevelEnd();

    // ---- steps 1 to 9: the incision ----------------------------------------------------
    void tapLeg(engine::Vec2 p);
    void markIncision(engine::Vec2 t);
    void wetCotton(engine::Vec2 t);
    void rubAntiseptic(engine::Vec2 t);
    void cutIncision(engine::Vec2 t);
    void attachClamp(engine::Vec2 t);
    void openIncision(engine::Vec2 p);
    // The checkpoint chain of the pen and the cut: one checkpoint at most per move,
    // only in order. True once the last checkpoint is passed.
    bool followChain(Bar* bar, const char* sound, double hold);

    // ---- steps 10 to 19: the repair ------------------------------------------------------
    void threadWire(engine::Vec2 t);
    void joinMuscle(engine::Vec2 t);
    void drillHoles(engine::Vec2 t);
    void fixWireEnds(engine::Vec2 t);
    void setScrews(engine::Vec2 t);
    void stitchIncision(engine::Vec2 t);
    void applyCream(engine::Vec2 t);
    void attachBandAid(engine::Vec2 t);
    void drill(Picture* hole, engine::Vec2 drillPoint);
    void fixWireEnd(int target);
    void driveScrew(Picture* screw, engine::Vec2 driverPoint);
};
