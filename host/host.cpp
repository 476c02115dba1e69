/*
 * Runs the game without a device: it prepares the director's store, assets and activity bridge,
 * calls the game's entry points, then moves a virtual clock one tick at a time. The state is split
 * between Impl and the process-wide director, which the constructor resets and the destructor
 * resets again. Script commands and live play both end in Impl::step(), where a frame runs, the
 * trace is flushed and a stop is noticed. start() must succeed before anything is ticked; run()
 * calls it if that has not happened.
 */
#include "host/host.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/GameApplication.h"
#include "app/globals.h"
#include "app/start.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "host/dump.h"
#include "host/observer_pair.h"
#include "host/paths.h"
#include "host/render/painter.h"
#include "host/render/renderer.h"
#include "host/script.h"
#include "host/trace.h"
#include "levels/levels.h"

namespace host {

namespace {

// start() registers the methods under this name and the "activity" command switches it on and off,
// so both must use the same constant.
constexpr const char* kActivityClass = "com/vintorelle/Quenmorrow/AppActivity";

// The signature is in JNI form: "()V" takes nothing and returns nothing, "(Ljava/lang/String;)V"
// takes one string.
struct ActivityMethod {
    const char* name;
    const char* signature;
};

// What the activity offers the library on a device.
constexpr ActivityMethod kActivityMethods[] = {
    {"showMore", "()V"},
    {"showInterstitial", "()V"},
    {"PlayTextToSpeech", "(Ljava/lang/String;)V"},
    {"StopTextToSpeech", "()V"},
};

// Handed to the game as a plain function, so it cannot carry the level itself; it reads the global
// that start() sets just before.
engine::Scene* firstLevelScene() { return createLevelScene(whichLevelSelected); }

std::string commandName(Command::Kind kind) {
    using K = Command::Kind;
    switch (kind) {
    case K::Down: return "down";
    case K::Move: return "move";
    case K::Up: return "up";
    case K::Cancel: return "cancel";
    case K::Tap: return "tap";
    case K::Drag: return "drag";
    case K::Rub: return "rub";
    case K::Key: return "key";
    default: return "this command";
    }
}

}  // namespace

// The draw hook holds a reference to this object and the director a pointer to its observer, so it
// must stay put until ~Host has detached both.
struct Host::Impl {
    Options options;
    TraceRecorder trace;
    std::unique_ptr<ObserverPair> watched;  // the trace, then the options' watcher
    std::string error;
    bool started = false;
    bool stopped = false;
    // Which side the app is on, as last told to it; changed only by setBackground().
    bool background = false;
    std::int64_t framesRun = 0;
    std::int64_t idleFrames = 0;  // the clock ran while the frame loop stood still
    render::ImageCache images;    // the real PNGs snapshots draw, decoded once a run

    // With 300 frames run and 48 idle ones the clock reads 348, and a snapshot taken then is named
    // 000348.png.
    std::int64_t clock() const { return framesRun + idleFrames; }

    // After a tick or a script line: the trace so far goes to its file, and the
    // run stops if that failed or a stop was asked for. True when it stopped.
    bool checkStop() {
        if (stopped) return true;
        // The flush comes before the look at the stop flag, so a requested stop still leaves the
        // trace written up to this point. A failed write takes precedence in the message.
        if (!trace.flush()) error = "writing the trace failed";
        else if (options.stopRequested && *options.stopRequested != 0) error = "the run was asked to stop";
        else return false;
        stopped = true;
        return true;
    }

    // One tick of the virtual clock: a frame when the loop runs, else only time.
    void step() {
        auto& d = engine::Director::get();
        if (d.hasEnded() || stopped) return;
        // Set before and after the tick: what happens inside the first frame is stamped 0, and
        // what a script line does after it is stamped 1.
        trace.setClock(clock());
        if (d.isAnimating()) {
            d.runFrame();
            // Counted only once the frame is over, so a snapshot from the draw hook carries the
            // frame's starting clock.
            ++framesRun;
        } else {
            ++idleFrames;
        }
        trace.setClock(clock());
        checkStop();
        // Called even on the tick that stopped the run, but not once step() returns early at its
        // top.
        if (options.afterTick) options.afterTick();
    }

    // Rechecks the loop's state on each pass, because a frame can end the app or halt the
    // animation. If it halts after 10 of 60 frames, the remaining 50 are added in one jump.
    void advance(std::int64_t frames) {
        auto& d = engine::Director::get();
        for (std::int64_t i = 0; i < frames && !d.hasEnded() && !stopped; ++i) {
            if (!d.isAnimating() && !options.afterTick) {
                // Nothing can change while the loop stands still: jump the clock.
                idleFrames += frames - i;
                trace.setClock(clock());
                return;
            }
            step();
        }
    }

    // Each touch costs one tick, so the game sees a press and its release in different frames.
    // Host::queueTouch queues without ticking.
    void touch(engine::TouchPhase phase, engine::Vec2 at) {
        engine::Director::get().queueTouch(phase, at);
        step();
    }

    void snapshot(const std::string& path) {
        std::string why;
        // A failed snapshot does not stop the run; it leaves an error line in the trace, which
        // makes the command's exit status 1.
        if (!render::writeSnapshot(path, images, why)) trace.error("snapshot " + quote(path) + ": " + why);
    }

    void autoSnapshot() {
        char name[32];
        // Six digits is a minimum width, so longer clocks are not cut, and the buffer holds even
        // the longest 64-bit number with the suffix. The cast matches the format on platforms
        // where int64_t is not long long.
        std::snprintf(name, sizeof name, "%06lld.png", static_cast<long long>(clock()));
        snapshot((std::filesystem::path(options.snapshotsDir) / name).string());
    }

    bool setBackground(bool on) {
        // Keeps the application from getting the same notice twice in a row.
        if (background == on) return false;
        background = on;
        if (auto* app = engine::Application::getInstance()) {
            if (on) app->applicationDidEnterBackground();
            else app->applicationWillEnterForeground();
        }
        return true;
    }

    // Returns what is wrong with the command in the current state, or "".
    std::string execute(const Command& cmd);
};

// Nothing of the game runs yet. The director is reset before the observer is attached, so the
// trace does not start with events of that reset.
Host::Host(Options options) : impl_(new Impl) {
    impl_->options = std::move(options);
    impl_->trace.streamTo(impl_->options.traceSink);
    auto& d = engine::Director::get();
    d.reset();
    if (impl_->options.watcher) {
        impl_->watched = std::make_unique<ObserverPair>(impl_->trace, *impl_->options.watcher);
        d.setObserver(impl_->watched.get());
    } else {
        d.setObserver(&impl_->trace);
    }
}

// The order matters: the hook and the observer lead into impl_, so both are taken from the
// director before impl_ is deleted.
Host::~Host() {
    auto& d = engine::Director::get();
    d.setDrawHook({});
    d.reset();
    d.setObserver(nullptr);
    delete impl_;
}

std::string checkOptions(const Options& o) {
    if (o.level && (*o.level < 1 || *o.level > 6))
        return "there is no level " + std::to_string(*o.level) + " (levels are 1 to 6)";
    // Asked only for levels known to be within 1 to 6.
    if (o.level && !isLevelBuilt(*o.level)) return "level " + std::to_string(*o.level) + " is not built yet";
    if (!o.snapshotsDir.empty()) {
        std::error_code ec;
        // A folder that already exists is not an error, so checking the same options again in
        // start() does no harm.
        std::filesystem::create_directories(o.snapshotsDir, ec);
        if (ec) return "cannot create the snapshot folder " + o.snapshotsDir + ": " + ec.message();
    }
    return {};
}

bool Host::start() {
    Impl& h = *impl_;
    const Options& o = h.options;
    // A start refused by checkOptions leaves `started` false and may be tried again; past that
    // point a second call is refused, whatever became of the first.
    if (h.started) {
        h.error = "the host has already started";
        return false;
    }
    if (h.error = checkOptions(o); !h.error.empty()) return false;
    h.started = true;
    auto& d = engine::Director::get();
    h.trace.setClock(0);

    // An empty path skips the open, and the store then lives in memory only.
    if (!o.storePath.empty()) d.store().open(o.storePath, o.fresh);
    d.store().setSyncing(o.syncStore);
    // The activity writes these before the library starts.
    d.store().seedFloat("scaleRate", o.scaleRate);
    d.store().seedBool("banner_pos_top", o.bannerTop);

    d.assets().load(o.assetRoot.empty() ? projectPath("assets") : o.assetRoot);

    auto& registry = d.bridge().registry();
    // The methods are registered even when the class is absent, so that a later "activity on"
    // finds them in place.
    for (const auto& m : kActivityMethods) registry.addMethod(kActivityClass, m.name, m.signature);
    registry.setClassPresent(kActivityClass, o.activity);

    if (!o.snapshotsDir.empty()) {
        d.setDrawHook([&h] {
            // The flag is cleared before the picture is taken, giving one snapshot per change, at
            // the first draw after it.
            if (!h.trace.sceneChanged) return;
            h.trace.sceneChanged = false;
            h.autoSnapshot();
        });
    }

    // The device's glue: load the library, then the application's first two moments.
    quenmorrow_main();
    engine::Application* app = engine::Application::getInstance();
    if (!app) {
        h.error = "the game created no application";
        return false;
    }
    app->initGLContextAttrs();
    if (o.level) {
        // Must come after the application exists and before it finishes launching. The cast relies
        // on the game creating a GameApplication.
        whichLevelSelected = *o.level;
        static_cast<GameApplication*>(app)->setFirstScene(&firstLevelScene);
    }
    app->applicationDidFinishLaunching();
    return true;
}

// Runs one parsed command. An error returned here becomes the "NAME:LINE" message in run() and
// ends the script.
std::string Host::Impl::execute(const Command& cmd) {
    using K = Command::Kind;
    using engine::TouchPhase;
    auto& d = engine::Director::get();
    if (cmd.isInput() && background) {
        return commandName(cmd.kind) + " while the app is in the background (use foreground first)";
    }
    switch (cmd.kind) {
    // Both carry a number of frames in cmd.count, so they need no separate handling.
    case K::Wait:
    case K::Frames:
        advance(cmd.count);
        break;
    case K::Down: touch(TouchPhase::Began, cmd.from); break;
    case K::Move: touch(TouchPhase::Moved, cmd.from); break;
    case K::Up: touch(TouchPhase::Ended, cmd.from); break;
    case K::Cancel: touch(TouchPhase::Cancelled, cmd.from); break;
    case K::Tap:
        touch(TouchPhase::Began, cmd.from);
        touch(TouchPhase::Ended, cmd.from);
        break;
    // Takes count + 2 ticks. From x 100 to 200 with a count of 4 the moves go to 125, 150, 175 and
    // 200, then the finger lifts at 200. The last fraction is exactly 1, so the final move lands
    // on the target.
    case K::Drag: {
        touch(TouchPhase::Began, cmd.from);
        const double dx = double(cmd.to.x) - cmd.from.x;
        const double dy = double(cmd.to.y) - cmd.from.y;
        for (std::int64_t k = 1; k <= cmd.count; ++k) {
            const double f = double(k) / double(cmd.count);
            touch(TouchPhase::Moved, {static_cast<float>(cmd.from.x + dx * f), static_cast<float>(cmd.from.y + dy * f)});
        }
        touch(TouchPhase::Ended, cmd.to);
        break;
    }
    case K::Rub:
        // Sends moves alone, with no press or release around them: for X 100 and a count of 3 they
        // go to 98, 102 and 98.
        for (std::int64_t i = 0; i < cmd.count; ++i) {
            touch(TouchPhase::Moved, {cmd.from.x + (i % 2 == 0 ? -2.0f : 2.0f), cmd.from.y});
        }
        break;
    case K::Key:
        d.queueKey(cmd.keyCode);
        step();
        break;
    case K::Background:
        if (!setBackground(true)) return "the app is already in the background";
        break;
    case K::Foreground:
        if (!setBackground(false)) return "the app is not in the background";
        break;
    // The "set" and "activity" commands take effect at once and use no tick.
    case K::SetBool: d.store().seedBool(cmd.text, cmd.flag); break;
    case K::SetFloat: d.store().seedFloat(cmd.text, cmd.value); break;
    case K::Activity: d.bridge().registry().setClassPresent(kActivityClass, cmd.flag); break;
    case K::Dump:
        // The event line carries the clock; the node lines follow it raw, without one.
        trace.event("dump");
        for (const auto& line : dumpTree(d.getRunningScene())) trace.rawLine(line);
        break;
    case K::Snapshot:
        // Recorded before the picture is written, so that an error line about it comes after.
        trace.event("snapshot", quote(cmd.text));
        snapshot(cmd.text);
        break;
    }
    return {};
}

int Host::run(std::string_view script, std::string_view name) {
    LineReader lines(script);
    return run(lines, name);
}

// Lines are read one at a time and executed before the next is asked for, so a script can come
// from a pipe or a terminal.
int Host::run(LineReader& script, std::string_view name) {
    Impl& h = *impl_;
    if (!h.started && !start()) return 2;
    auto& d = engine::Director::get();
    std::string line;
    // Start-up's lines are on disk before the first line is waited for.
    h.checkStop();
    for (int lineNo = 1; !d.hasEnded() && !h.stopped; ++lineNo) {
        using Status = LineReader::Status;
        const Status got = script.next(line);
        if (got == Status::End) break;
        // The wait was broken off without a line; the run ends here only if checkStop() finds a
        // reason.
        if (got == Status::Interrupted) {
            if (!h.checkStop()) continue;
            break;
        }
        std::string wrong;
        if (got == Status::TooLong) {
            wrong = "the line is longer than " + std::to_string(LineReader::kMaxLineBytes) + " bytes";
        } else if (got == Status::Failed) {
            wrong = "cannot read the script: " + script.failure();
        } else {
            const ParsedLine parsed = parseLine(line);
            wrong = parsed.error;
            // A line that gives neither an error nor a command does nothing.
            if (wrong.empty() && parsed.command) wrong = h.execute(*parsed.command);
        }
        if (!wrong.empty()) {
            // Flushes the trace up to the faulty line. It must come before the assignment, as
            // checkStop() may write h.error itself.
            h.checkStop();
            h.error = printable(name) + ":" + std::to_string(lineNo) + ": " + wrong;
            return 2;
        }
        h.checkStop();
    }
    // A stopped run gets no final snapshot; one that ended normally does, below.
    if (h.stopped) return 1;
    if (!h.options.snapshotsDir.empty()) h.autoSnapshot();
    return 0;
}

// Only queues: the input waits for the next tick(), so several can reach the same frame.
void Host::queueTouch(engine::TouchPhase phase, engine::Vec2 at) { engine::Director::get().queueTouch(phase, at); }
void Host::queueKey(int keyCode) { engine::Director::get().queueKey(keyCode); }
void Host::tick() { impl_->step(); }
bool Host::enterBackground() { return impl_->setBackground(true); }
bool Host::enterForeground() { return impl_->setBackground(false); }
bool Host::inBackground() const { return impl_->background; }

// The reference points into this Host and is not valid after it is destroyed.
const std::string& Host::trace() const { return impl_->trace.text(); }
std::vector<std::string> Host::traceLines() const { return impl_->trace.lines(); }
std::vector<std::string> Host::linesOf(std::string_view kind) const { return impl_->trace.linesOf(kind); }
bool Host::hasErrorLines() const { return impl_->trace.hasErrors(); }
const std::string& Host::error() const { return impl_->error; }
std::int64_t Host::clockFrames() const { return impl_->clock(); }
bool Host::ended() const { return engine::Director::get().hasEnded(); }
bool Host::stopped() const { return impl_->stopped; }

}  // namespace host
