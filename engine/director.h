#pragma once
// The one director: the frame loop on a virtual clock, scene switching and the
// engine's registries. It is the engine's only global state.
//
// Frame k (time k / 60) runs, in order:
//   1. input queued for the frame, in order, unless dispatch is off;
//   2. one-shot timers that are due (by due frame, then request order), then the
//      per-frame callbacks;
//   3. actions: each running action steps once, in start order (an action started
//      earlier in this frame takes its first step here, with elapsed 0);
//   4. a pending scene change: a direct replacement, or the start of a fade (the
//      incoming scene enters here);
//   5. a fade that was already running advances; at its end the outgoing scene is
//      cleaned up and destroyed and input comes back on;
//   6. automatically released objects that no parent holds are freed;
//   7. the draw hook (snapshots), when set.
// Actions and timers of a node that is not yet running wait, paused, and count
// from the first frame after it enters (frame 0 for the first scene).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/application.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/bridge.h"
#include "engine/input.h"
#include "engine/observer.h"
#include "engine/random.h"
#include "engine/store.h"

namespace engine {

class Scene;
class Node;
class Action;
class ActionManager;
class Scheduler;

class Director {
public:
    static Director& get();

    // Back to a freshly loaded engine: every scene, registry and object released.
    // Keeps nothing of the previous run but the observer. Called from an action's
    // callback, it ends the frame that runs it: the action phase steps nothing more,
    // the later phases do not run, and the next frame is frame 0 of the new run.
    void reset();

    // ---- application and view --------------------------------------------------
    Application* application() const { return app_; }
    void setApplication(Application* app) { app_ = app; }
    GLView* getOpenGLView() const { return glView_.get(); }
    void setOpenGLView(GLView* view) { glView_ = view; }
    void setGLContextAttrs(const GLContextAttrs& a) { contextAttrs_ = a; }
    const GLContextAttrs& glContextAttrs() const { return contextAttrs_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double animationInterval() const { return animationInterval_; }
    // Exact fit: the window is seen as the design size from here on.
    void setDesignResolutionSize(float width, float height);
    Size getWinSize() const { return winSize_; }

    // ---- scenes ----------------------------------------------------------------
    // The first scene: it enters at once (before frame 0).
    void runWithScene(Scene* scene);
    // Both take effect in the scene-change phase of the next frame; a later request
    // in the same frame wins (the dropped scene is released whole); a request made
    // during a fade waits until that fade ends.
    void replaceScene(Scene* scene);
    void replaceSceneWithFade(double seconds, Scene* scene);
    Scene* getRunningScene() const;
    // A replacement has been requested and has not taken over yet.
    bool hasPendingScene() const { return static_cast<bool>(pending_); }
    // During a fade: the outgoing scene, the fade's length and how far it has come (0..1).
    Scene* outgoingScene() const;
    bool isFading() const;
    double fadeProgress() const;

    // ---- frame loop ------------------------------------------------------------
    void stopAnimation();   // no frame runs until startAnimation(); no catch-up after
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Ends the app: the running scene is cleaned up and the loop stops for good.
    void end();
    bool hasEnded() const { return ended_; }

    void queueTouch(TouchPhase phase, Vec2 location);
    void queueKey(int keyCode);
    // Runs one frame (does nothing once ended).
    void runFrame();
    // The frame running now, or the next one to run between frames; -1 before frame 0.
    std::int64_t frameIndex() const { return frame_; }
    // The frame from which a request made now counts (see the frame model above).
    std::int64_t requestFrame() const;
    void setDrawHook(std::function<void()> hook) { drawHook_ = std::move(hook); }

    // ---- registries and services ------------------------------------------------
    ActionManager& actions() { return *actions_; }
    Scheduler& scheduler() { return *scheduler_; }
    EventDispatcher& input() { return input_; }
    AudioEngine& audio() { return audio_; }
    Store& store() { return store_; }
    Bridge& bridge() { return bridge_; }
    Assets& assets() { return assets_; }
    // The game's random integers; reset() seeds them afresh.
    Random& random() { return random_; }
    Observer& observer() { return observer_ ? *observer_ : silent_; }
    void setObserver(Observer* o) { observer_ = o; }

    // The release pool of the current frame.
    void addToReleasePool(class Ref* object);
    void drainReleasePool();

private:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    enum class Phase { Idle, Input, Timers, Actions, SceneChange, Fade, Release, Draw };
    void applyPendingScene();
    void advanceFade();
    void setRunning(Scene* scene);

    Application* app_ = nullptr;
    RefPtr<GLView> glView_;
    GLContextAttrs contextAttrs_;
    bool displayStats_ = true;
    double animationInterval_ = 1.0 / 60.0;
    Size winSize_{1024, 768};

    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;
    double pendingFade_ = -1;  // < 0: direct replacement
    RefPtr<Scene> outgoing_;
    std::int64_t fadeFrames_ = 0;
    std::int64_t fadeElapsed_ = 0;
    bool fadeStartedThisFrame_ = false;
    bool fading_ = false;

    bool animating_ = true;
    bool ended_ = false;
    std::int64_t frame_ = -1;
    Phase phase_ = Phase::Idle;
    std::uint64_t resets_ = 0;  // a frame that sees it change was cut short by a reset

    struct QueuedInput { bool isKey; int key; TouchPhase phase; Vec2 at; };
    std::vector<QueuedInput> queued_;
    std::vector<QueuedInput> delivering_;  // scratch of the input phase, reused
    Touches touchScratch_;
    std::function<void()> drawHook_;

    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<Scheduler> scheduler_;
    EventDispatcher input_;
    AudioEngine audio_;
    Store store_;
    Bridge bridge_;
    Assets assets_;
    Random random_;
    Observer* observer_ = nullptr;
    Observer silent_;
    std::vector<class Ref*> pool_;
    std::vector<class Ref*> draining_;  // scratch of drainReleasePool(), reused
};

}  // namespace engine
