#pragma once
// Level 3: staged foot surgery. A foot view with an eight-tool tray and five
// stages, each in its own zoom layer that opens over the foot when the player
// taps the injury the hint arrow points at.
//
// The open view (zoom layer k at scale exactly 1, else the foot view) and the
// held tool's number select the step; each step's end schedules the next step
// start. The progress of a step lives in its target pictures (opacity, scale,
// visibility). Members are public so that tests can look at the level's state.
#include <array>
#include <functional>
#include <string>

#include "app/ScreenFrame.h"
#include "levels/common/SoundThrottle.h"

class setting_penal;
class Particle;

class Ostrevane : public Framed<Ostrevane>, public SoundThrottle<Ostrevane> {
public:
    static constexpr int kFootView = 0;
    static constexpr int kStages = 5;
    static constexpr int kFootTools = 8;
    static constexpr int kMaxStageTools = 10;
    // Tools per view: the foot view, then zoom layers 1 to 5.
    static constexpr int kToolsOf[kStages + 1] = {kFootTools, 10, 3, 2, 3, 3};

    bool init() override;
    // Leaving the screen: the loops the level started stop with it.
    void onExit() override;

    // Step start in the open view: its next tool slides in and its text is spoken.
    void showNextTool();
    // Shows the hint arrow at spot `arrHintNo`, if any; run as a one-shot timer.
    void showArrHint();
    void hideArrHint();
    void tapSound();
    void EntrySound() {}
    void TouchOn();
    void TouchOff();

    // 0 for the foot view, else the first zoom layer at scale exactly 1.
    int openView() const;
    // The tool number of a view: `mainToolNo` or `zoomToolNo[k]`.
    int& toolNoOf(int view) { return view == kFootView ? mainToolNo : zoomToolNo[view]; }
    engine::Picture* toolOf(int view, int n) const;

    using Picture = engine::Picture;
    using Bar = engine::ProgressBar;
    template <int N>
    using Pictures = std::array<Picture*, N + 1>;  // numbered from 1; [0] unused

    // A one-shot target (bar, bandage, cut) is ready at this opacity and done at the next.
    static constexpr int kReady = 255;
    static constexpr int kDone = 250;

    // ---- state -----------------------------------------------------------------
    int touchEndCount = 0;  // counted, never read
    int heldToolNo = 0;     // within the open view; 0 = none
    int pusCount = 0;
    int mainToolNo = 0;
    int dirtCount = 0, dropCount = 0, peelCount = 0, creamCount = 0;
    int germCount = 0;
    std::array<int, kStages + 1> zoomToolNo{};  // [k] for zoom layer k; [0] unused
    int arrHintNo = 0;                          // injury a tap opens; 0 = none
    bool isToolHeld = false;
    engine::Vec2 pickPos;
    // Block 0 the foot view, block k zoom layer k: text n of block k is 20k + n.
    std::array<std::string, 120> strInstruction;

    // ---- overlays ----------------------------------------------------------------
    setting_penal* settingPanel = nullptr;
    Particle* particleLayer = nullptr;

    // ---- foot view -------------------------------------------------------------
    Picture* bgPicture = nullptr;  // also carries the busy lock
    Picture* footPicture = nullptr;
    Picture* hintPicture = nullptr;
    Picture* hintArrow = nullptr;
    Pictures<kFootTools> footTool{};
    Picture* tipMarker = nullptr;
    engine::ParticleSystem* showerParticles = nullptr;
    Picture* footDirt = nullptr;
    Picture* toeNail = nullptr;
    Picture* toeInjury = nullptr;
    Pictures<4> fingerInjury{};
    Pictures<3> skinPeel{};
    Pictures<4> brownDirt{};
    Pictures<2> yellowPus{};
    Pictures<4> footArrow{};
    Pictures<26> waterDrop{};
    Pictures<3> antisepticDrop{};
    Picture* fallingDrop = nullptr;
    Pictures<3> creamSpot{};

    // ---- zoom layers -------------------------------------------------------------
    std::array<engine::Layer*, kStages + 1> zoomLayer{};           // [0] unused
    std::array<Pictures<kMaxStageTools>, kStages + 1> zoomTool{};  // zoomTool[k][n]
    Picture* stageArrow = nullptr;

    struct Surgery1 {
        Picture* stageBg = nullptr;
        Bar* lineBar = nullptr;
        Bar* cutBar = nullptr;
        Picture* redCut = nullptr;
        Picture* pinkCut = nullptr;
        Bar* smallCutBar = nullptr;
        Picture* openCut = nullptr;
        Picture* cutShade = nullptr;
        Pictures<4> germ{};
        Bar* stitchBar = nullptr;
        Picture* bandagePicture = nullptr;
    } stage1;
    struct Surgery2 {
        Picture* stageBg = nullptr;
        Picture* nailPicture = nullptr;  // 255 ready to cut, 254 cut, 253 pipe placed
        Picture* nailPipe = nullptr;
        Picture* whiteBandage = nullptr;
    } stage2;
    struct Surgery3 {
        Picture* stageBg = nullptr;
        Picture* skinFlap = nullptr;
        Picture* whiteBandage = nullptr;
    } stage3;
    struct Surgery4 {
        Picture* stageBg = nullptr;
        Picture* injuryPicture = nullptr;
        Picture* cutPicture = nullptr;
        Bar* stitchBar = nullptr;
        Picture* bandagePicture = nullptr;
    } stage4;
    struct Surgery5 {
        Picture* stageBg = nullptr;
        Picture* nailPicture = nullptr;
        Picture* creamPicture = nullptr;  // ready while its opacity is 0
        Picture* bandagePicture = nullptr;
        Picture* whiteBandage = nullptr;
    } stage5;

protected:
    void touchBegan(const TouchPoint& touch) override;
    void touchMoved(const TouchPoint& touch) override;
    void touchEnded(const TouchPoint& touch) override;

private:
    // ---- build -----------------------------------------------------------------
    void fillInstructions();
    void buildFootView();
    void buildZoomLayers();
    void startFootLoops();

    // ---- touch dispatch ----------------------------------------------------------
    using Move = void (Ostrevane::*)();
    // How the tip marker and the tool follow the finger in one step, and its handling.
    struct Step {
        engine::Vec2 tipScale;
        engine::Vec2 tipOffset;
        engine::Vec2 toolOffset;
        Move move;
    };
    static const Step* stepOf(int view, int n);
    void pickTool(int view, engine::Vec2 p);
    void tapInjury(engine::Vec2 p);
    void putBack();

    // ---- shared step actions ------------------------------------------------------
    bool hit(const engine::Node* target) const;
    bool busy() const;
    void lock(double seconds);
    void speak(int index);
    void burst(const engine::Node* at, float delay);
    engine::Vec2 design(float x, float y) const { return {x * POSX, y * POSY}; }
    engine::Vec2 design(engine::Vec2 p) const { return design(p.x, p.y); }
    engine::Vec2 parkingOf(int view, int n) const;
    engine::Vec2 restOf(int view, int n) const;
    // The held tool of the open view and its way out to its parking position.
    Picture* heldTool() const;
    void slideOut(int view, int n, double after);
    void nextToolAfter(double seconds);
    // The usual end of a step: not held, locked, out, the next step after a while.
    // The lock lasts until the tool is out: taken up while it leaves, its
    // put-back would park it in the view over the next step's tool.
    void endStep(double lockSeconds, double slideAfter, double nextAfter);
    void openZoomLayer(int k);
    void closeZoomLayer(int k, engine::Action* then);
    // A bandage-type target: placed, shown, and slid off after `secondSound` if any;
    // `withSecondSound` runs just before that sound.
    void placeAndShow(Picture* target, double lockSeconds, const char* secondSound,
                      std::function<void()> withSecondSound = {});
    // The hint arrow shown at `spot`, bobbing to the left and back.
    void pointArrowAt(engine::Vec2 spot);
    static void playOnce(const char* file);

    // ---- foot view steps --------------------------------------------------------
    void footPus();
    void footSpray();
    void footShower();
    void footTowel();
    void footDropper();
    void footCotton();
    void footCream();
    void footIce();

    // ---- stage 1 ------------------------------------------------------------------
    void autoStroke(int step);
    void s1Line();
    void s1Cut();
    void s1Open();
    void s1CutAgain();
    void s1OpenMore();
    void s1Pluck();
    void s1RaiseShade();
    void s1LowerShade();
    void s1Stitches();
    void s1Bandage();

    // ---- stages 2 to 5 ---------------------------------------------------------------
    void s2CutNail();
    void s2Pipe();
    void s2WhiteBandage();
    void s3CutSkin();
    void s3WhiteBandage();
    void s4CutSkin();
    void s4Stitches();
    void s4Bandage();
    void s5Cream();
    void s5Bandage();
    void s5WhiteBandage();
};
