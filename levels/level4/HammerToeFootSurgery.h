#pragma once
// Level 4: a hammer toe. The player taps the injured toe on the whole foot; the
// rest of the operation runs in a close-up of the toe bones (the zoom layer):
// skin cut, saw and tweezers on both bones, four drilling passes, a screw, the
// taps that set the joined bone, stitches, cream and a bandage. Then the
// close-up closes behind the some-time-later card and the completion popup opens.
//
// `stepNo` (1 to 19) says which step is on. Whoever ends a step sets the next
// number first and then runs `endtoolfunc`, which starts the step it finds
// there. Members are public so that tests can look at the level's state.
#include <array>
#include <string>

#include "app/ScreenFrame.h"

class setting_penal;
class Hint;
class Particle;

class HammerToeFootSurgery : public Framed<HammerToeFootSurgery> {
public:
    static constexpr int kLastStep = 19;
    static constexpr int kCutPoints = 5;
    static constexpr int kStitches = 6;

    bool init() override;

    // Starts the step whose number is in `stepNo`; any other number does nothing.
    void endtoolfunc();
    // Shows hint picture `hintNo`, or shrinks it away for 0.
    void hintFunc();
    void TouchOn();
    void TouchOff();
    void EntrySound() {}

    // The tool dragged in a step, or nothing in the tap steps and after the last tool.
    engine::Node* toolOf(int step) const;

    using Picture = engine::Picture;
    using Bar = engine::ProgressBar;
    template <class T>
    using Numbered = std::array<T, 10>;  // entries from 1; [0] unused

    int touchEndCount = 0;  // counted, never read
    setting_penal* settingPanel = nullptr;
    Particle* particleLayer = nullptr;  // present, never asked for a burst
    Picture* bgPicture = nullptr;
    Hint* hintOverlay = nullptr;
    Picture* footPicture = nullptr;
    Picture* laterCard = nullptr;
    std::array<std::string, 100> strInstruction;
    engine::Layer* zoomLayer = nullptr;
    Picture* tipMarker = nullptr;
    Picture* zoomBgPicture = nullptr;
    Picture* zoomFootBack = nullptr;
    Picture* upperBone = nullptr;
    Picture* upperPiece = nullptr;
    Picture* upperHole = nullptr;
    Picture* upperCutLine = nullptr;
    Picture* lowerBone = nullptr;
    Picture* lowerPiece = nullptr;
    Picture* lowerHole = nullptr;
    Picture* lowerCutLine = nullptr;
    Picture* halfScrew = nullptr;
    Picture* fixedBone = nullptr;
    Picture* fixedUpperBone = nullptr;
    Picture* zoomFootHidden = nullptr;
    Picture* zoomFoot = nullptr;
    Picture* cutLine = nullptr;
    Bar* cutBar = nullptr;
    Picture* cutWound = nullptr;
    Numbered<engine::Vec2> cutPoint{};
    Numbered<Picture*> cutDot{};
    Picture* fingerCutMark = nullptr;
    Numbered<engine::Vec2> stitchPoint{};
    Numbered<Picture*> stitch{};
    Numbered<Picture*> stitchTop{};
    Bar* creamBar = nullptr;
    Picture* scalpelTool = nullptr;
    Picture* sawTool = nullptr;
    Picture* tweezersTool = nullptr;
    Bar* holeToolUpper = nullptr;
    Bar* holeToolLower = nullptr;
    Bar* drillToolUpper = nullptr;
    Bar* drillToolLower = nullptr;
    Bar* screwTool = nullptr;
    Picture* stitchTool = nullptr;
    Picture* creamTool = nullptr;
    Picture* bandageTool = nullptr;
    Picture* hintPicture = nullptr;
    bool allStitched = false;
    bool isToolHeld = false;
    int stepNo = 0;
    int hintNo = 0;

protected:
    void touchBegan(const TouchPoint& touch) override;
    void touchMoved(const TouchPoint& touch) override;
    void touchEnded(const TouchPoint& touch) override;

private:
    // ---- build ---------------------------------------------------------------------
    void fillInstructions();
    void addOverlays();
    void buildMainView();
    void buildZoomView();

    // ---- step starts ---------------------------------------------------------------
    engine::Vec2 design(float x, float y) const { return {x * POSX, y * POSY}; }
    engine::Vec2 design(engine::Vec2 p) const { return design(p.x, p.y); }
    engine::Vec2 restPos() const;
    engine::Vec2 parkingPos() const;
    void slideIn(engine::Node* tool);
    void slideOut(engine::Node* tool);
    void speakAfter(int key, double seconds);
    // What a step's start does beyond its tools, text and hint picture.
    void startExtras(int step);
    void boneSwap();
    void healCloseUp();
    void levelEndChain();

    // ---- touch -----------------------------------------------------------------------
    void tapStep(engine::Vec2 levelPoint, engine::Vec2 zoomPoint);
    using Move = void (HammerToeFootSurgery::*)();
    static const std::array<Move, kLastStep + 1> kMoves;
    static bool meets(const engine::Node* a, const engine::Node* b);
    static void play(const char* file);
    void cutMove();
    void sawMove();
    void tweezersMove();
    void drillMove();
    void screwMove();
    void stitchMove();
    void creamMove();
    void bandageMove();
};
