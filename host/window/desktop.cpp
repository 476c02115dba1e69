/*
 * Draws and shows new frames, paces ticks to the clock and feeds the window's input back into the
 * run. open() leaves an observer pointer and a hook in the options; through that hook afterTick()
 * shows the frame, sleeps out the slot and then polls events. What it polls waits in inputs_ until
 * play() turns it into the plan for the next tick. The observer callbacks drive caption, speech
 * and sound effects, the caption timed by ticks_. Once close() has dropped the window, the hook
 * does nothing.
 */
#include "host/window/desktop.h"

#include <SDL.h>

#include <ostream>
#include <thread>

#include "engine/director.h"
#include "host/host.h"
#include "host/paths.h"
#include "host/render/frame.h"

namespace window {

std::unique_ptr<Desktop> Desktop::connect(std::string& why) {
    std::unique_ptr<Window> window = Window::connect(why);
    if (!window) return nullptr;
    return std::unique_ptr<Desktop>(new Desktop(std::move(window)));
}

Desktop::Desktop(std::unique_ptr<Window> window) : window_(std::move(window)) {}

Desktop::~Desktop() = default;

bool Desktop::open(host::Options& options, std::string& why) {
    if (!window_->open(kTitle, why)) return false;
    mapper_.emplace(window_->size());
    sounds_ = std::make_unique<Sounds>(options.assetRoot.empty() ? host::projectPath("assets") : options.assetRoot);
    // The options now hold this object's address, here and in the hook below, so it must outlive
    // every use of them.
    options.watcher = this;
    options.afterTick = [this] { afterTick(); };
    // A sync waits for the disk, when it is busy longer than a frame lasts.
    options.syncStore = false;
    return true;
}

void Desktop::makeView() {
    engine::Director::get().setOpenGLView(engine::GLView::create(kTitle, window_->size()));
}

void Desktop::close(std::ostream& err) {
    // There is no pacer if no tick ever completed, and then nothing to report.
    if (const std::string note = pacer_ ? pacer_->lateNote() : ""; !note.empty()) err << "quenmorrow: " << note << '\n';
    speaker_.stop();
    sounds_.reset();
    window_.reset();
}

void Desktop::showFrame() {
    engine::Director& d = engine::Director::get();
    if (d.hasEnded() || d.frameIndex() == lastFrame_) return;  // nothing new: the window keeps its picture
    lastFrame_ = d.frameIndex();
    shown_ = render::drawCurrentFrame(images_);
    // The caption is drawn into the kept frame, so showAgain() repeats it too.
    caption_.drawOver(*shown_, ticks_);
    window_->show(*shown_);
}

void Desktop::showAgain() {
    if (shown_) window_->show(*shown_);
}

void Desktop::endApp() {
    // As the game's own end: the app ends, and whatever it stored is already flushed.
    engine::Director::get().end();
}

void Desktop::pollEvents() {
    SDL_Event e;
    while (window_->poll(e)) {
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            showAgain();
        // Mapped even when no person plays, so that the mapper's size and focus state stay
        // current.
        const std::optional<Input> in = mapper_->map(e);
        if (!in) continue;
        // A script's run is the same with or without the window: only its close counts.
        if (in->kind == Input::Kind::Close) endApp();
        else if (live_) inputs_.push_back(*in);
    }
}

void Desktop::afterTick() {
    if (!window_) return;
    showFrame();
    speaker_.reap();
    // Taken after drawing, so that the drawing counts against the tick's slot.
    const auto now = FramePacer::Clock::now();
    // The first frame starts the clock: it alone may take long (the window
    // appearing, the first pictures decoded).
    if (pacer_) std::this_thread::sleep_until(pacer_->nextTick(now));
    else pacer_.emplace(now);
    // Polled after the sleep, so that the next tick gets input that arrived while waiting.
    pollEvents();
    ++ticks_;
}

int Desktop::play(host::Host& host) {
    live_ = true;
    while (!host.ended() && !host.stopped()) {
        const TickPlan plan = planTick(inputs_, host.inBackground(), *mapper_);
        // The plan holds its own copies, and the coming tick's poll refills the list.
        inputs_.clear();
        if (plan.foregroundFirst) host.enterForeground();
        for (const Input& in : plan.deliver) {
            if (in.kind == Input::Kind::BackKey) host.queueKey(engine::kKeyBack);
            else host.queueTouch(in.phase, in.at);
        }
        host.tick();
        // Left until after the tick, so that a touch cancelled by the leaving is queued and ticked
        // first.
        if (plan.backgroundAfter) host.enterBackground();
    }
    return 0;
}

// An empty text still goes through: it takes the caption down and cuts off the voice. A null one
// changes nothing.
void Desktop::activityCalled(std::string_view method, const char* text) {
    if (method == "PlayTextToSpeech" && text) {
        caption_.show(text, ticks_);
        speaker_.say(text);
    } else if (method == "StopTextToSpeech") {
        caption_.hide();
        speaker_.stop();
    }
}

// sounds_ is null before open() and after close(); the sound callbacks are then ignored.
void Desktop::soundPlayed(std::string_view file, unsigned id, bool loop) {
    if (sounds_) sounds_->play(std::string(file), id, loop);
}
void Desktop::soundStopped(unsigned id) {
    if (sounds_) sounds_->stop(id);
}
void Desktop::soundStoppedAll() {
    if (sounds_) sounds_->stopAll();
}
void Desktop::soundPausedAll() {
    if (sounds_) sounds_->pauseAll();
}
void Desktop::soundResumedAll() {
    if (sounds_) sounds_->resumeAll();
}

}  // namespace window
