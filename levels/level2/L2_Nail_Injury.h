#pragma once
// Level 2: an injured leg with blood marks, glass splinters and fungus, treated
// in seven steps on the leg (with a 20 s waiting clock after the fifth), then a
// close-up of the big toe and the second toe (the zoom layer) with twenty steps,
// then the completion popup.
//
// Each step is started by showNextTool(), which advances the number of the open
// view; the held tool's number selects the move handling. Members are public so
// that tests can look at the level's state.
#include <array>
#include <string>

#include "app/ScreenFrame.h"
#include "levels/common/SoundThrottle.h"

class setting_penal;
class Particle;

class L2_Nail_Injury : public Framed<L2_Nail_Injury>, public SoundThrottle<L2_Nail_Injury> {
public:
    static constexpr int kMainTools = 7;
    static constexpr int kZoomTools = 20;

    bool init() override;
    // Leaving the screen: the loops the level started stop with it.
    void onExit() override;

    // Step start in the open view: the next tool slides in and its text is spoken.
    void showNextTool();
    // The 20 s waiting clock between main steps 5 and 6.
    void openClock();
    void tapSound();
    void TouchOn();
    void TouchOff();
    void EntrySound() {}
    void redirectToLevel() {}
    void redirectToHome() {}
    void showMore();

    // The zoom view is open exactly while its layer's scale is 1.
    bool isZoomOpen() const;
    // Picking is blocked while the background runs any action.
    bool isBusy() const;

    using Picture = engine::Picture;
    using Vec2 = engine::Vec2;
    struct Drag;  // how the held tool and the tip marker follow the finger
    template <int N>
    using Pictures = std::array<Picture*, N + 1>;  // numbered from 1; [0] unused

    // ---- state -------------------------------------------------------------------
    int touchEndCount = 0;  // counted, never read
    int glassCount = 0;
    int fungusCount = 0;
    int mainToolNo = 0;
    int liquidCount = 0;
    int creamCount = 0;
    int bandageCount = 0;
    int heldToolNo = 0;  // within the open view; 0 = none
    int zoomToolNo = 0;
    int rashCount = 0;
    // The bottle whose number a pick-up of the cotton pad takes when no tool number is held.
    int cottonToolNo = 0;
    bool isToolHeld = false;
    unsigned clockSndId = 0;
    Vec2 pickPos;
    std::array<std::string, 61> strInstruction;  // keys 1 to 60

    Picture* hintPicture = nullptr;
    Picture* tipMarker = nullptr;
    setting_penal* settingPanel = nullptr;
    Particle* particleLayer = nullptr;
    Picture* bgPicture = nullptr;
    Pictures<3> rashArrow{};  // 2 and 3 only
    std::array<Vec2, 4> rashArrowPos{};

    // ---- main view -------------------------------------------------------------------
    Picture* legPicture = nullptr;
    Pictures<6> bloodMark{};
    Pictures<2> fungusMark{};
    Pictures<3> glassPiece{};
    Pictures<2> liquidDrop{};
    Picture* woundMark = nullptr;
    Picture* platePicture = nullptr;
    Pictures<6> creamSpot{}, roundBandage{};
    Picture* toeWound = nullptr;
    Pictures<4> thumbPicture{};
    Picture* toeMark = nullptr;
    Pictures<3> fingerPicture{};

    // ---- zoom view -------------------------------------------------------------------
    engine::Layer* zoomLayer = nullptr;
    Picture* zoomBg = nullptr;
    Picture* zoomFoot = nullptr;
    Picture* redSwelling = nullptr;
    Picture* thumbSkin = nullptr;
    Picture* thumbNail = nullptr;
    Pictures<3> rash{};
    Pictures<2> zoomInjury{};
    Picture* fingerSkin = nullptr;
    Picture* fingerNail = nullptr;
    Picture* thumbLiquid = nullptr;
    Picture* fingerLiquid = nullptr;
    Pictures<2> zoomCream{}, gluePatch{}, whiteBandage{};
    Pictures<4> thumbDrop{}, fingerDrop{};
    Pictures<2> newNail{};
    Pictures<kZoomTools> zoomTool{};
    std::array<Vec2, kZoomTools + 1> zoomRestPos{};
    Picture* cottonPad = nullptr;
    Picture* greenDrop = nullptr;
    Picture* zoomPlate = nullptr;
    Pictures<kMainTools> mainTool{};
    std::array<Vec2, kMainTools + 1> restPos{};

    // ---- waiting clock -----------------------------------------------------------------
    engine::Layer* clockLayer = nullptr;
    Picture* clockFace = nullptr;
    Pictures<3> clockHand{};


protected:
    void touchBegan(const TouchPoint& touch) override;
    void touchMoved(const TouchPoint& touch) override;
    void touchEnded(const TouchPoint& touch) override;

private:
    // ---- build ---------------------------------------------------------------------------
    void fillInstructions();
    void buildMainView();
    void buildMainTools();
    void buildClock();
    void buildZoomView();
    void buildZoomTools();
    // Each tool made from "OV_Tool%d.png" (with `madeFrom`, or its own number when
    // 0), added at z-order 5, parked at its rest's height, and only then given its
    // own picture.
    template <std::size_t N>
    void buildTools(std::array<Picture*, N>& tools, const std::array<Vec2, N>& rest,
                    const char* const (&pictures)[N], int madeFrom);

    // ---- touch dispatch --------------------------------------------------------------------
    // One step's move handling, given the level point and the zoom point.
    using Move = void (L2_Nail_Injury::*)(Vec2 level, Vec2 zoom);
    struct Step;  // a step's drag and its move handling
    static const Step kMainSteps[];
    static const Step kZoomSteps[];  // 1 to 11
    static const Step& zoomStep(int number);
    Vec2 zoomPoint(Vec2 level) const;
    void pickMainTool(Vec2 level);
    void pickZoomItem(Vec2 zoom);
    void pickUp(int number, Picture* item);
    void follow(Picture* tool, Vec2 point, const Drag& drag, Vec2 level);
    // In the cotton-pad steps, once the pad is ready it is what the finger drags.
    bool isPadHeld() const;
    void putBack();
    static bool meets(const engine::Node* a, const engine::Node* b);

    // ---- shared step actions -------------------------------------------------------------------
    void speak(int key);
    void burst(Vec2 at, float delay = 0);
    void busyLock(double seconds);
    void playOnce(const char* file);
    Vec2 design(float x, float y) const { return {x * POSX, y * POSY}; }
    Vec2 design(Vec2 p) const { return design(p.x, p.y); }
    // The parking x, 1500 scaled, at the design y.
    Vec2 parked(float y) const { return {1500 * POSX, y * POSY}; }
    // Over the plate, 80 points above the design height: where the tip marker
    // (364) and a tool between two targets (300) wait.
    Vec2 overPlate(float y) const { return {800 * POSX, y * POSY - 80}; }
    // Out at the right, where a dropper or the spray leaves for good.
    Vec2 outRight() const { return {800 * POSX + 1000, 300 * POSY}; }
    // Two frames shown in turn, three times, 0.3 s each.
    static engine::Action* squeeze(const char* pressed, const char* released);
    // An antiseptic drop appears after `wait` s with its sound and runs 10 points down.
    void dropFalls(Picture* drop, double wait);
    // The common end of a step: the drag is over, picking waits `lock` s, the tool
    // leaves and the next step starts after `next` s.
    void endStep(Picture* tool, double lock, double next);
    engine::Action* slideOut(const Picture* tool) const;

    // ---- main view steps ------------------------------------------------------------------------
    void glassMove(Vec2 level, Vec2 zoom);
    void sprayMove(Vec2 level, Vec2 zoom);
    void woundDropperMove(Vec2 level, Vec2 zoom);
    void liquidRubMove(Vec2 level, Vec2 zoom);
    void bandageMove(Vec2 level, Vec2 zoom);
    void creamSpotMove(Vec2 level, Vec2 zoom);
    void roundBandageMove(Vec2 level, Vec2 zoom);
    void clockDone();

    // ---- zoom view steps --------------------------------------------------------------------------
    struct Toe;  // the pictures and points of one toe's steps
    Toe toe(int which) const;
    int toeOfStep() const;  // 1 (big toe) for steps up to 11, 2 after
    void dropperMove(Vec2 level, Vec2 zoom);
    void cottonBudMove(Vec2 level, Vec2 zoom);
    void tweezersMove(Vec2 level, Vec2 zoom);
    void cottonPadMove(Vec2 level, Vec2 zoom);
    void creamMove(Vec2 level, Vec2 zoom);
    void newNailMove(Vec2 level, Vec2 zoom);
    void glueMove(Vec2 level, Vec2 zoom);
    void glueRubMove(Vec2 level, Vec2 zoom);
    void whiteBandageMove(Vec2 level, Vec2 zoom);
    void iceMove(Vec2 level, Vec2 zoom);
    // The rubs with a zoom tool's own box against `target`, their sound throttled.
    void rubWithTool(Picture* target, const char* sound, double hold);
    void antisepticOnPad(Picture* bottle);
    void rubWithPad(Vec2 level, Vec2 zoom);
    void padStepEnd();
    // Lowers a rubbed target by 1, or clears it once below 2.
    static bool rubDown(Picture* target);
    // Cleared is both: gone from sight and from the scale tests of later moves.
    static void clear(Picture* target);
    void levelEnd();
};
