#pragma once
// The platform glue of `quenmorrow --window`: the window is the game's view. It
// is made before start-up, as a device's glue makes its view; every frame is
// drawn, shown and kept to the wall clock; the spoken texts are captioned and
// spoken aloud, the sound effects played. A script plays in real time and its
// trace is that of the same script without the window; with no script a person
// plays with the mouse and the keys.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/observer.h"
#include "host/render/frame.h"
#include "host/render/painter.h"
#include "host/window/caption.h"
#include "host/window/input.h"
#include "host/window/pacer.h"
#include "host/window/sounds.h"
#include "host/window/speaker.h"
#include "host/window/window.h"

namespace host {
class Host;
struct Options;
}  // namespace host

namespace window {

class Desktop final : public engine::Observer {
public:
    // The name start-up gives the view, and so the window's title.
    static constexpr const char* kTitle = "Glimmerfold";

    // Connects to the display: null, with what is wrong in `why`, when there is none.
    static std::unique_ptr<Desktop> connect(std::string& why);
    ~Desktop() override;

    // Opens the window and hooks the run to it (the host is made from `options`
    // after this); false with `why` when the window cannot be opened.
    bool open(host::Options& options, std::string& why);
    // The platform's view, of the window's size: call after the host is made and
    // before it starts.
    void makeView();
    // A person plays until the game or the window ends the app. Returns 0.
    int play(host::Host& host);
    // Closes the window; says on `err` how many frames were late, if any.
    void close(std::ostream& err);

    std::int64_t lateFrames() const { return pacer_ ? pacer_->lateTicks() : 0; }

    // engine::Observer: what of the run the window shows and plays.
    void activityCalled(std::string_view method, const char* text) override;
    void soundPlayed(std::string_view file, unsigned id, bool loop) override;
    void soundStopped(unsigned id) override;
    void soundStoppedAll() override;
    void soundPausedAll() override;
    void soundResumedAll() override;

private:
    explicit Desktop(std::unique_ptr<Window> window);
    void afterTick();
    void showFrame();
    void showAgain();
    void pollEvents();
    void endApp();

    std::unique_ptr<Window> window_;
    std::optional<InputMapper> mapper_;
    std::optional<FramePacer> pacer_;
    std::unique_ptr<Sounds> sounds_;
    Speaker speaker_;
    Caption caption_;
    render::ImageCache images_;
    std::int64_t ticks_ = 0;          // ticks of the clock so far: the clock, in frames
    std::int64_t lastFrame_ = -1;     // the director's frame last shown
    std::optional<render::Frame> shown_;  // ... as drawn, for a window uncovered or resized
    bool live_ = false;               // a person plays: the window's input counts
    std::vector<Input> inputs_;       // what came in since the last tick
};

}  // namespace window
