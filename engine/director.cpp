#include "engine/director.h"

#include <cmath>
#include <string>

#include "engine/action_manager.h"
#include "engine/layer.h"
#include "engine/scheduler.h"

namespace engine {
namespace {

// The scene line names the game class of the scene's layer, not the scene.
std::string sceneName(const Scene* scene) {
    if (!scene || scene->getChildren().empty()) return "Scene";
    return scene->getChildren().front()->typeName();
}

std::int64_t secondsToFrames(double seconds) {
    const double frames = std::ceil(60.0 * seconds - 1e-4);
    return frames > 0 ? static_cast<std::int64_t>(frames) : 0;
}

// The scene leaves the tree's life and loses every registration, so its memory can go.
void retire(Scene* scene) {
    if (!scene) return;
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
}

}  // namespace

// Never destroyed: nodes held by static objects elsewhere may still unregister
// from it while the program exits. reset() frees everything it owns.
Director& Director::get() {
    static Director* director = new Director();
    return *director;
}

Director::Director() : actions_(std::make_unique<ActionManager>()), scheduler_(std::make_unique<Scheduler>()) {}

Director::~Director() { reset(); }

void Director::reset() {
    ++resets_;
    retire(pending_.get());
    retire(outgoing_.get());
    retire(running_.get());
    pending_ = nullptr;
    outgoing_ = nullptr;
    running_ = nullptr;
    // Freeing one registry can free nodes that unregister from the others; go round
    // until everything is empty.
    for (int round = 0; round < 16; ++round) {
        drainReleasePool();
        actions_->clear();
        scheduler_->clear();
        {
            EventDispatcher old = std::move(input_);
            input_ = EventDispatcher{};
        }
        drainReleasePool();
        if (pool_.empty() && actions_->size() == 0 && input_.listenerCount() == 0) break;
    }
    app_ = nullptr;
    glView_ = nullptr;
    contextAttrs_ = GLContextAttrs{};
    displayStats_ = true;
    animationInterval_ = 1.0 / 60.0;
    winSize_ = Size{1024, 768};
    pendingFade_ = -1;
    fadeFrames_ = 0;
    fadeElapsed_ = 0;
    fadeStartedThisFrame_ = false;
    fading_ = false;
    animating_ = true;
    ended_ = false;
    frame_ = -1;
    phase_ = Phase::Idle;
    queued_.clear();
    delivering_.clear();
    touchScratch_.clear();
    drawHook_ = nullptr;
    audio_ = AudioEngine{};
    store_ = Store{};
    bridge_.setBackend(nullptr);
    bridge_.registry() = RecordingBridge{};
    assets_ = Assets{};
    random_ = Random{};
    drainReleasePool();
}

void Director::setDesignResolutionSize(float width, float height) { winSize_ = Size{width, height}; }

// ---- scenes ----------------------------------------------------------------

void Director::setRunning(Scene* scene) {
    running_ = scene;
    scene->onEnter();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_ || fading_) {
        replaceScene(scene);
        return;
    }
    setRunning(scene);
    observer().sceneRunning(sceneName(scene));
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    RefPtr<Scene> dropped = pending_;
    pending_ = scene;
    pendingFade_ = -1;
    // Last request wins: the loser was built but never entered; it goes whole.
    if (dropped && dropped.get() != scene) retire(dropped.get());
}

void Director::replaceSceneWithFade(double seconds, Scene* scene) {
    replaceScene(scene);
    if (scene) pendingFade_ = seconds < 0 ? 0 : seconds;
}

Scene* Director::getRunningScene() const { return running_.get(); }
Scene* Director::outgoingScene() const { return outgoing_.get(); }
bool Director::isFading() const { return fading_; }

double Director::fadeProgress() const {
    if (!fading_) return 0;
    if (fadeFrames_ <= 0) return 1;
    return static_cast<double>(fadeElapsed_) / static_cast<double>(fadeFrames_);
}

void Director::applyPendingScene() {
    // A request made during a fade waits for its end.
    if (!pending_ || fading_) return;
    RefPtr<Scene> next = pending_;
    pending_ = nullptr;
    if (next.get() == running_.get()) return;
    const std::string name = sceneName(next.get());
    if (pendingFade_ < 0) {
        RefPtr<Scene> old = running_;
        running_ = nullptr;
        retire(old.get());
        old = nullptr;  // destroyed before the new scene enters
        setRunning(next.get());
        observer().sceneRunning(name);
        return;
    }
    const double seconds = pendingFade_;
    pendingFade_ = -1;
    outgoing_ = running_;
    fading_ = true;
    fadeFrames_ = secondsToFrames(seconds);
    fadeElapsed_ = 0;
    fadeStartedThisFrame_ = true;
    setRunning(next.get());
    observer().fadeStarted(seconds, name);
}

void Director::advanceFade() {
    if (!fading_) return;
    if (fadeStartedThisFrame_) {
        fadeStartedThisFrame_ = false;
        if (fadeFrames_ > 0) return;
    } else {
        ++fadeElapsed_;
    }
    if (fadeElapsed_ < fadeFrames_) return;
    fading_ = false;
    RefPtr<Scene> old = outgoing_;
    outgoing_ = nullptr;
    retire(old.get());
    old = nullptr;
    observer().sceneRunning(sceneName(running_.get()));
}

// ---- frame loop ------------------------------------------------------------

void Director::stopAnimation() {
    animating_ = false;
    observer().loopStopped();
}

void Director::startAnimation() {
    animating_ = true;
    observer().loopStarted();
}

void Director::end() {
    if (ended_) return;
    ended_ = true;
    observer().appEnded();
    // The scenes' code may still be on the stack (a key handler): they are cleaned
    // up now and freed with the release pool.
    for (RefPtr<Scene>* slot : {&pending_, &outgoing_, &running_}) {
        if (!*slot) continue;
        retire(slot->get());
        (*slot)->retain();
        (*slot)->autorelease();
        *slot = nullptr;
    }
    fading_ = false;
    // Between frames no game code is on the stack, and no frame will drain the pool again.
    if (phase_ == Phase::Idle) drainReleasePool();
}

void Director::queueTouch(TouchPhase phase, Vec2 location) { queued_.push_back({false, 0, phase, location}); }

void Director::queueKey(int keyCode) { queued_.push_back({true, keyCode, TouchPhase::Began, {}}); }

std::int64_t Director::requestFrame() const {
    switch (phase_) {
        case Phase::Idle: return frame_ < 0 ? 0 : frame_;
        case Phase::Input:
        case Phase::Timers:
        case Phase::Actions: return frame_;
        default: return frame_ + 1;
    }
}

void Director::runFrame() {
    if (ended_ || !animating_) return;
    const std::int64_t frame = frame_ < 0 ? 0 : frame_;
    frame_ = frame;
    const std::uint64_t run = resets_;

    phase_ = Phase::Input;
    delivering_.swap(queued_);
    for (const QueuedInput& in : delivering_) {
        // Dropped, not postponed, while input is off.
        if (!input_.isEnabled() || fading_ || ended_ || !running_) continue;
        if (in.isKey) {
            input_.dispatchKey(in.key, running_.get());
        } else {
            touchScratch_.clear();
            touchScratch_.push_back(Touch{0, in.at});
            input_.dispatchTouch(in.phase, touchScratch_, running_.get());
        }
    }
    delivering_.clear();

    phase_ = Phase::Timers;
    scheduler_->runDue(frame);

    phase_ = Phase::Actions;
    actions_->stepAll();
    // The rest of the frame belongs to the run that a callback reset.
    if (resets_ != run) return;

    phase_ = Phase::SceneChange;
    applyPendingScene();

    phase_ = Phase::Fade;
    advanceFade();

    phase_ = Phase::Release;
    drainReleasePool();

    phase_ = Phase::Draw;
    if (drawHook_) drawHook_();

    phase_ = Phase::Idle;
    frame_ = frame + 1;
}

// ---- release pool ------------------------------------------------------------

void Director::addToReleasePool(Ref* object) {
    if (object) pool_.push_back(object);
}

void Director::drainReleasePool() {
    // Releasing may free objects whose destructors hand out more: go until empty.
    while (!pool_.empty()) {
        draining_.swap(pool_);
        for (std::size_t i = 0; i < draining_.size(); ++i) draining_[i]->release();
        draining_.clear();
    }
}

}  // namespace engine
