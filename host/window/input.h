#pragma once
// What the window's events mean to the game: the left mouse button down, moved
// and up are a touch that begins, moves and ends at the pointer; Escape and
// Backspace are the back key; the window losing its focus or being minimised
// sends the app to the background, getting them back brings it to the
// foreground; closing the window ends the app. The pointer is mapped to the
// frame as the window shows it, at whatever size the window has.
#include <optional>
#include <vector>

#include "engine/input.h"
#include "engine/types.h"
#include "host/window/fit.h"

union SDL_Event;

namespace window {

struct Input {
    enum class Kind { Touch, BackKey, Leave, Return, Close };
    Kind kind;
    engine::TouchPhase phase = engine::TouchPhase::Began;  // of a touch
    engine::Vec2 at;                                       // of a touch, in design points
};

class InputMapper {
public:
    explicit InputMapper(engine::Size window) : fit_(fitFrame(int(window.width), int(window.height))) {}

    std::optional<Input> map(const SDL_Event& event);
    // A touch is down: the button went down in the window and has not come up.
    bool touching() const { return touching_; }
    engine::Vec2 lastTouch() const { return last_; }
    // The touch was cancelled: its button coming up later ends nothing.
    void forgetTouch() { touching_ = false; }

private:
    std::optional<Input> away(bool focusLost, bool minimised);

    FrameFit fit_;  // follows the window's size
    bool touching_ = false;
    engine::Vec2 last_;
    // A window starts neither: without a window manager it may never get the focus.
    bool focusLost_ = false;
    bool minimised_ = false;
};

// What one tick of live play does with the input that came in since the last.
struct TickPlan {
    bool foregroundFirst = false;  // the window came back: the app returns before the frame
    std::vector<Input> deliver;    // touches and back keys for the frame, in order
    bool backgroundAfter = false;  // the window went away: the app leaves after the frame
};

// Nothing reaches an app in the background, and a touch begun there is not taken
// up when it returns. A touch that is down when the window goes away is
// cancelled, as a device cancels it when the app leaves. Of moves in a row only
// the last is kept: a device reports one move a frame however fast the finger
// goes, and the rubbing steps count moves.
TickPlan planTick(const std::vector<Input>& inputs, bool inBackground, InputMapper& mapper);

}  // namespace window
