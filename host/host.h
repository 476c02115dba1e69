#pragma once
// The desktop host: plays the role of the device's glue (start hook, GL context
// attributes, start-up, background and foreground), drives the frame loop on a
// virtual clock, plays scripts and records the trace. One Host at a time per
// process: it owns the director while it lives.
#include <csignal>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"
#include "engine/observer.h"
#include "host/lines.h"

namespace host {

struct Options {
    std::optional<int> level;  // run level N first instead of the splash
    std::string storePath;     // empty: an in-memory store that is never saved
    bool fresh = false;        // ignore what the store file holds (a fresh install)
    bool syncStore = true;     // false: a flush does not wait for the disk (see Store::setSyncing)
    float scaleRate = 1.0f;    // what the activity writes to "scaleRate" before start-up
    bool bannerTop = false;    // ... and to "banner_pos_top"
    bool activity = true;      // false: the activity class is missing
    std::string assetRoot;     // empty: the project's assets/
    std::string snapshotsDir;  // non-empty: a PNG at every scene change and at the end
    // Non-null: every trace line is written here as it happens and none is kept
    // (trace() stays empty), so memory does not grow with the length of the run.
    std::ostream* traceSink = nullptr;

    // Told of every event after the trace has recorded it (the window plays the
    // sounds and speaks the texts); the trace stays the same either way.
    engine::Observer* watcher = nullptr;
    // Called after every tick of the virtual clock: a frame that ran, or a frame's
    // time passing in the background. When set, a stretch in the background is
    // ticked through frame by frame instead of jumped over (the window shows the
    // frames and keeps to the wall clock here).
    std::function<void()> afterTick;
    // Looked at after every tick and script line: once it is non-zero the run
    // stops there (a signal came), as it does when the trace can no longer be
    // written. A plain flag, since it is read every tick.
    const volatile std::sig_atomic_t* stopRequested = nullptr;
};

// What is wrong with the options, or empty: a level that does not exist or is
// not built, a snapshot folder that cannot be made (it is made here, since only
// trying tells). start() checks them too; a caller that has more to set up
// first (the window) checks them before it does.
std::string checkOptions(const Options& options);

class Host {
public:
    explicit Host(Options options = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Start-up as on a device. False on a usage error (e.g. a level not built yet),
    // with the message in error().
    bool start();

    // Plays a script (the script language of the README), each line as it is read.
    // Returns 0 when it ran to its end or the game ended the app, 2 on a script
    // error (message "NAME:LINE: what is wrong" in error(), nothing run past that
    // line; a line that cannot be read is one), 1 when the run was stopped
    // (stopped() is then true).
    int run(LineReader& script, std::string_view name = "-");
    // The same with the script's text.
    int run(std::string_view script, std::string_view name = "-");

    // Live play (the window), after start(): input for the next frame (any number
    // may share one), one tick of the clock, and the app's two moments, which do
    // nothing and return false when the app is already there.
    void queueTouch(engine::TouchPhase phase, engine::Vec2 at);
    void queueKey(int keyCode);
    void tick();
    bool enterBackground();
    bool enterForeground();
    bool inBackground() const;

    // The trace so far: one line per event, "T KIND DETAIL" (empty with a trace sink).
    const std::string& trace() const;
    std::vector<std::string> traceLines() const;
    // The trace lines of one kind ("activity", "sound", "scene", ...), in order.
    std::vector<std::string> linesOf(std::string_view kind) const;
    bool hasErrorLines() const;
    const std::string& error() const;

    std::int64_t clockFrames() const;  // virtual clock, in frames (background included)
    bool ended() const;
    // The run stopped before its end: the trace sink failed or a stop was
    // requested. Nothing runs after it; error() says which.
    bool stopped() const;

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace host
