#pragma once
// The trace: one line per event, "T KIND DETAIL", T being the host's virtual clock
// in seconds with exactly three decimals. The recorder is the engine's observer.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/observer.h"

namespace host {

// Frames of the virtual clock as seconds with three decimals ("5.800" for 348).
std::string formatClock(std::int64_t frames);
// A text in double quotes, with \" and \\ escaped; control characters are escaped
// too (\n, \r, \t, \xHH) so that an event never spans two lines.
std::string quote(std::string_view text);
// A text with its control characters escaped as quote() does, for messages that
// echo what the user gave; characters that show as nothing or as a plain space
// are escaped too ("\u00a0", "\u200b").
std::string printable(std::string_view text);
// A word of the user's as messages show it: control characters escaped and, past
// kShownWordBytes, cut at a character boundary with "...".
constexpr std::size_t kShownWordBytes = 40;
std::string shortened(std::string_view word);
// The same in single quotes: 'wiat'.
std::string quoteWord(std::string_view word);
// Floats as %g: 1, 0.9, 1e+06.
std::string formatNumber(double value);

// The first word after the time stamp of a trace line ("" for a dump's node lines).
std::string_view kindOf(std::string_view line);

class TraceRecorder final : public engine::Observer {
public:
    // From now on every line goes to `sink` as it is recorded and none is kept, so
    // a run of any length holds no more of its trace than one line. Null: the
    // lines are kept and read back through text() and lines().
    void streamTo(std::ostream* sink) { sink_ = sink; }

    // The time stamp of the events recorded from now on.
    void setClock(std::int64_t frames) { clock_ = frames; }
    std::int64_t clock() const { return clock_; }

    // Hands the lines written since the last flush on to the sink's file: the
    // host does so after every tick and script line, so the trace is on disk as
    // the run goes. False once the sink has failed.
    bool flush() { return unflushed_ ? flushNow() : !sink_ || !sink_->fail(); }

    // One event line, stamped with the clock.
    void event(std::string_view kind, std::string_view detail = {});
    // A line without a time stamp (the node lines that follow a dump).
    void rawLine(std::string_view line);

    // What was kept (nothing while streaming).
    const std::string& text() const { return text_; }
    std::vector<std::string> lines() const;
    std::vector<std::string> linesOf(std::string_view kind) const;
    bool hasErrors() const { return errors_ > 0; }
    // Set on every scene line; whoever reads it clears it.
    bool sceneChanged = false;

    // engine::Observer
    void sceneRunning(std::string_view typeName) override;
    void fadeStarted(double seconds, std::string_view incomingTypeName) override;
    void activityCalled(std::string_view method, const char* text) override;
    void soundPlayed(std::string_view file, unsigned id, bool loop) override;
    void soundStopped(unsigned id) override;
    void soundStoppedAll() override;
    void soundPausedAll() override;
    void soundResumedAll() override;
    void musicPaused() override;
    void musicResumed() override;
    void musicStopped() override;
    void particleCreated(std::string_view file, engine::Vec2 world) override;
    void storeBoolSet(std::string_view key, bool value) override;
    void storeFloatSet(std::string_view key, float value) override;
    void storeFlushed() override;
    void debugLog(std::string_view text) override;
    void androidLog(int priority, std::string_view tag, std::string_view text) override;
    void loopStopped() override;
    void loopStarted() override;
    void appEnded() override;
    void error(std::string_view what) override;

private:
    void emit();  // line_, a whole line with its newline
    bool flushNow();

    std::string text_;
    std::string line_;  // the line being made, reused
    std::ostream* sink_ = nullptr;
    bool unflushed_ = false;
    std::int64_t clock_ = 0;
    int errors_ = 0;
};

}  // namespace host
