#pragma once
// Level 5: a fibular fracture operated on one fixed view of the leg, in fifteen
// spoken steps with nine tools. Every tool is a picture of its own that waits
// off-screen, slides in when its step starts and leaves when it is done.
//
// `toolNo` says which tool's step is on; inside a tool the state is carried by
// the items' opacities (255 can be picked, 254 moving or placed, other codes on
// the lines and screws) and by one held flag per draggable item. Members are
// public so that tests can look at the level's state.
#include <array>
#include <string>

#include "app/ScreenFrame.h"
#include "levels/common/SoundThrottle.h"
#include "levels/level5/Marks.h"
#include "levels/level5/Places.h"

class setting_penal;
class Hint;
class Particle;

class Fibular_Fracture : public Framed<Fibular_Fracture>, public SoundThrottle<Fibular_Fracture> {
public:
    bool init() override;

    // Starts the step of the tool numbered by `toolNo` (set it first).
    void toolinitAction();
    // The level never switches the event dispatcher off, so this only makes sure it is on.
    void TouchOn();

    using Picture = engine::Picture;
    using Bar = engine::ProgressBar;
    using Vec2 = engine::Vec2;
    template <int N>
    using Pictures = std::array<Picture*, N + 1>;  // numbered from 1; [0] unused
    template <int N>
    using Points = std::array<Vec2, N + 1>;

    // ---- state -------------------------------------------------------------------
    int heldZOrder = 50;
    int toolNo = 0;
    std::array<std::string, 100> strInstruction;
    int touchEndCount = 0;
    int drawProgress = 0;
    int tubeProgress = 0;
    int heldScrewNo = 0;
    int screwsInHoles = 0;  // screws set in their own holes; the sixth starts the screw driver's step
    bool isBottleHeld = false, isCottonHeld = false, isSyringeHeld = false, isPenHeld = false,
         isScalpelHeld = false, isClampOneHeld = false, isClampTwoHeld = false, isPlateHeld = false,
         isDrillHeld = false, isScrewHeld = false, isScrewDriverHeld = false, isNeedleHeld = false,
         isTubeHeld = false, isTapeHeld = false;
    // Set once the first clamp lies on the cut. The clamp is at 254 while it
    // slides back after a miss too, and a touch on it then must not count as
    // the tap that exposes the fibula.
    bool isClampOnePlaced = false;

    // ---- places (design points) ----------------------------------------------------
    Vec2 restPos, leftRestPos, platePos, stitchOrigin;
    Vec2 clampOnePlacedPos, clampOneAsidePos, clampTwoRestPos, clampTwoPlacedPos;
    Points<5> spiritPos{};
    Points<level5::kInjections> injectionPos{}, syringePos{};
    Points<level5::kHoles> drillPos{};

    // ---- overlays --------------------------------------------------------------------
    setting_penal* settingPanel = nullptr;
    Particle* particleLayer = nullptr;
    Hint* hintOverlay = nullptr;

    // ---- pictures --------------------------------------------------------------------
    Picture* bgPicture = nullptr;
    Picture* hintPicture = nullptr;
    Picture *cotton = nullptr, *spiritBottle = nullptr, *spiritDrop = nullptr;
    Pictures<level5::kRubMarks> rubMark{};
    Picture *syringe = nullptr, *syringeTip = nullptr;
    Pictures<level5::kInjections> injectionMark{};
    Bar *dottedLineBar = nullptr, *drawnLineBar = nullptr, *cutLineBar = nullptr;
    Picture *pen = nullptr, *scalpel = nullptr, *penTip = nullptr;
    Pictures<level5::kLineDots> lineDot{};
    Picture *cutTarget = nullptr, *boneView = nullptr;
    Picture *clampOne = nullptr, *clampTwo = nullptr, *clampTip = nullptr;
    Picture* plate = nullptr;
    Pictures<level5::kHoles> holeTarget{}, holePicture{};
    Picture* drill = nullptr;
    Picture *screwDriver = nullptr, *driverTip = nullptr;
    Pictures<level5::kHoles> screw{};
    Picture *needle = nullptr, *needleTip = nullptr;
    Pictures<level5::kStitches> stitch{};
    Picture *tubeTool = nullptr, *tubeTip = nullptr;
    Bar* tubeBar = nullptr;
    Pictures<level5::kLineDots> tubeDot{};
    Picture* tape = nullptr;

protected:
    void touchBegan(const TouchPoint& touch) override;
    void touchMoved(const TouchPoint& touch) override;
    void touchEnded(const TouchPoint& touch) override;

private:
    using Level = Fibular_Fracture;

    // ---- build -----------------------------------------------------------------------
    void fillInstructions();
    void buildStepOneItems();
    void buildTools();
    Bar* addBar(const char* file, Vec2 midpoint);

    // ---- touch dispatch ----------------------------------------------------------------
    // One draggable item: its held flag, the item, its tip marker and the marker's
    // offset from the finger, and what its step does after each move.
    struct Drag {
        bool Level::*held;
        Picture* (*item)(Level&);
        Picture* Level::*tip;  // null: the item's own box decides
        Vec2 offset;
        void (Level::*afterMove)();
    };
    static const Drag kDrags[];
    // A line traced through ordered checkpoints (pen, scalpel, needle, tube tool).
    struct Line {
        bool Level::*held;
        Picture* Level::*tool;
        Picture* Level::*tip;
        Picture* (*checkpoint)(Level&, int i);
        int count;
        int ready, done;
        bool marksNext;       // the next checkpoint gets the ready value when one is done
        bool raisesWhenDone;  // a done checkpoint comes above the background (the stitches)
        int Level::*counter;  // null: no counter and no bars
        Bar* Level::*shrinking;
        Bar* Level::*growing;
        const char* sound;
        double soundHold;
        bool soundOnFirstOnly;
        void (*next)(Level&);  // at the end of the tool's slide-out
    };
    static const Line kPenLine, kScalpelLine, kNeedleLine, kTubeLine;

    // Picks `item` if the touch is in its box at opacity 255. True when picked.
    bool pick(Picture* item, bool& held, Vec2 p);
    void pickFor(Vec2 p);
    void dropHeldItem();
    void trace(const Line& line);
    void slideOut(Picture* tool, bool& held, void (*next)(Level&));
    void putBack(Picture* item, bool& held, Vec2 rest);

    // ---- shared step actions --------------------------------------------------------------
    Vec2 at(Vec2 design) const { return {design.x * POSX, design.y * POSY}; }
    void speak(int n);
    void play(const char* file);
    void slideIn(Picture* item, Vec2 designRest);
    void handHint(Vec2 from, Vec2 to, float delay = 1.3f);
    void startTool(int n);
    static bool meets(const engine::Node* a, const engine::Node* b);
    void afterCottonMove() { rubStep2(); }
    void tracePen() { trace(kPenLine); }
    void traceScalpel() { trace(kScalpelLine); }
    void traceNeedle() { trace(kNeedleLine); }
    void traceTube() { trace(kTubeLine); }

    // ---- steps 1 to 9 -------------------------------------------------------------------------
    void bottleDropped();
    void step2Start();
    void rubStep2();
    void syringeDropped();
    void step5Start();
    void clampOneDropped();
    void clampOneTapped();
    void clampTwoDropped();
    void step9Start();
    void plateDropped();

    // ---- steps 10 to 15 -------------------------------------------------------------------------
    void drillDropped();
    void screwDropped();
    void step12Start();
    void screwDriverDropped();
    void stageCleared();
    void tapeDropped();

    // Whether any or all of a numbered family (from 1) are at `opacity`.
    template <std::size_t S>
    static bool anyAt(const std::array<Picture*, S>& items, int opacity) {
        for (std::size_t i = 1; i < S; ++i)
            if (items[i]->getOpacity() == opacity) return true;
        return false;
    }
    template <std::size_t S>
    static bool allAt(const std::array<Picture*, S>& items, int opacity) {
        for (std::size_t i = 1; i < S; ++i)
            if (items[i]->getOpacity() != opacity) return false;
        return true;
    }
};
