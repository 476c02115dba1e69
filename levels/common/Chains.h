/*
 * Each helper forwards its arguments to one engine action's create and returns the raw pointer, so
 * calls nest straight into a chain's braces.
 */
#pragma once
// Short names for the timed actions, so that a step's chain in any level reads as a list.
#include <functional>
#include <initializer_list>

#include "engine/actions.h"

namespace chains {

inline engine::Action* delay(double s) { return engine::DelayTime::create(s); }
inline engine::Action* moveTo(double s, engine::Vec2 p) { return engine::MoveTo::create(s, p); }
inline engine::Action* moveBy(double s, engine::Vec2 d) { return engine::MoveBy::create(s, d); }
inline engine::Action* scaleTo(double s, float k) { return engine::ScaleTo::create(s, k); }
inline engine::Action* fadeTo(double s, int opacity) { return engine::FadeTo::create(s, opacity); }
inline engine::Action* fadeIn(double s) { return engine::FadeIn::create(s); }
inline engine::Action* fadeOut(double s) { return engine::FadeOut::create(s); }
inline engine::Action* place(engine::Vec2 p) { return engine::Place::create(p); }
inline engine::Action* show() { return engine::Show::create(); }
inline engine::Action* hide() { return engine::Hide::create(); }
// The function runs later, when the chain reaches it, so what it captures by pointer must still
// exist then.
inline engine::Action* call(std::function<void()> fn) { return engine::CallFunc::create(std::move(fn)); }
// Steps run in list order, each after the one before: chain({delay(0.5), fadeTo(0.5, 0)}) ends 1 s
// after it starts.
inline engine::Action* chain(std::initializer_list<engine::Action*> steps) {
    return engine::Sequence::create(steps);
}

}  // namespace chains
