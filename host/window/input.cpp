/*
 * Turns SDL events into game inputs, then a tick's worth of inputs into a plan. InputMapper
 * carries the state between events: the frame's fit, the touch in progress and whether the window
 * is away. planTick() reads the touch state and also clears it, so a touch dropped or cancelled
 * there makes the mapper ignore its later moves and release.
 */
#include "host/window/input.h"

#include <SDL.h>

namespace window {

using engine::TouchPhase;

// Reports only changes of the combined state. Minimising may bring both a focus loss and a
// minimise event: the first gives Leave, the second nothing, and Return comes only when both
// conditions have cleared.
std::optional<Input> InputMapper::away(bool focusLost, bool minimised) {
    const bool was = focusLost_ || minimised_;
    focusLost_ = focusLost;
    minimised_ = minimised;
    const bool is = focusLost_ || minimised_;
    if (was == is) return std::nullopt;
    return Input{is ? Input::Kind::Leave : Input::Kind::Return, {}, {}};
}

std::optional<Input> InputMapper::map(const SDL_Event& e) {
    auto touch = [&](TouchPhase phase, int x, int y) {
        last_ = designPoint(x, y, fit_);
        return Input{Input::Kind::Touch, phase, last_};
    };
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // A second press while a touch is down is ignored: there is one touch at a time.
        if (e.button.button != SDL_BUTTON_LEFT || touching_) break;
        touching_ = true;
        return touch(TouchPhase::Began, e.button.x, e.button.y);
    case SDL_MOUSEMOTION:
        if (!touching_) break;
        return touch(TouchPhase::Moved, e.motion.x, e.motion.y);
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT || !touching_) break;
        touching_ = false;
        return touch(TouchPhase::Ended, e.button.x, e.button.y);
    // Acts on release, since a held key repeats its key-down events but comes up once.
    case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
            e.key.keysym.sym == SDLK_AC_BACK)
            return Input{Input::Kind::BackKey, {}, {}};
        break;
    case SDL_QUIT:
        return Input{Input::Kind::Close, {}, {}};
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return Input{Input::Kind::Close, {}, {}};
        // Later pointer events use the new fit; the resize itself is no input for the game.
        case SDL_WINDOWEVENT_SIZE_CHANGED: fit_ = fitFrame(e.window.data1, e.window.data2); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: return away(true, minimised_);
        case SDL_WINDOWEVENT_FOCUS_GAINED: return away(false, minimised_);
        case SDL_WINDOWEVENT_MINIMIZED: return away(focusLost_, true);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return away(focusLost_, false);
        default: break;
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

TickPlan planTick(const std::vector<Input>& inputs, bool inBackground, InputMapper& mapper) {
    TickPlan plan;
    // Follows the window through the batch, while inBackground stays what the app was at its
    // start.
    bool away = inBackground;
    for (const Input& in : inputs) {
        switch (in.kind) {
        case Input::Kind::Touch:
            if (away) {
                mapper.forgetTouch();
            } else if (in.phase == TouchPhase::Moved && !plan.deliver.empty() &&
                       plan.deliver.back().kind == Input::Kind::Touch &&
                       plan.deliver.back().phase == TouchPhase::Moved) {
                // Moves A and B followed by a release are delivered as B and the release. A back
                // key between A and B keeps both.
                plan.deliver.back() = in;
            } else {
                plan.deliver.push_back(in);
            }
            break;
        case Input::Kind::BackKey:
            if (!away) plan.deliver.push_back(in);
            break;
        case Input::Kind::Leave:
            if (!away && mapper.touching()) {
                plan.deliver.push_back({Input::Kind::Touch, TouchPhase::Cancelled, mapper.lastTouch()});
                mapper.forgetTouch();
            }
            away = true;
            break;
        case Input::Kind::Return:
            if (inBackground) plan.foregroundFirst = true;
            away = false;
            break;
        case Input::Kind::Close:
            // pollEvents() acts on a close at once and never queues it.
            break;
        }
    }
    // Leave then Return within one batch keeps a foreground app in front. For a background app,
    // Return then Leave brings it forward for one tick and sends it back; with no events it just
    // stays there.
    plan.backgroundAfter = away && (!inBackground || plan.foregroundFirst);
    return plan;
}

}  // namespace window
