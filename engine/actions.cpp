// Single actions: instants and intervals.
#include "engine/actions.h"

#include <algorithm>
#include <cmath>

#include "engine/action_manager.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/picture.h"
#include "engine/progress_bar.h"

namespace engine {
namespace {

// Intermediate values in double, so a long action never loses its step to float rounding.
float lerp(double from, double to, double p) { return static_cast<float>(from + (to - from) * p); }

}  // namespace

// ---- base ----------------------------------------------------------------------

void* Action::operator new(std::size_t bytes) { return Director::get().actions().memory().allocate(bytes); }

void Action::operator delete(void* block, std::size_t bytes) noexcept {
    Director::get().actions().memory().release(block, bytes);
}

void Action::startWithTarget(Node* target) {
    target_ = target;
    done_ = false;
    stopped_ = false;
}

void Action::stepTo(double t) {
    if (done_ || stopped_) return;
    if (t >= duration_ - kTimeEpsilon) {
        done_ = true;
        update(1.0);
        return;
    }
    update(t <= 0 ? 0.0 : t / duration_);
}

void Action::stop() { stopped_ = true; }

// ---- instants ----------------------------------------------------------------------

Place* Place::create(Vec2 position) { return handOut(new Place(position)); }
void Place::update(double) {
    if (target_) target_->setPosition(pos_);
}

Show* Show::create() { return handOut(new Show()); }
void Show::update(double) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return handOut(new Hide()); }
void Hide::update(double) {
    if (target_) target_->setVisible(false);
}

FlipX* FlipX::create(bool flipped) { return handOut(new FlipX(flipped)); }
void FlipX::update(double) {
    if (auto* picture = dynamic_cast<Picture*>(target_)) picture->setFlippedX(flipped_);
}

CallFunc* CallFunc::create(std::function<void()> fn) { return handOut(new CallFunc(std::move(fn))); }
void CallFunc::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    called_ = false;
}
void CallFunc::update(double) {
    // Once per start, whatever an easing does to the progress.
    if (called_ || stopped_) return;
    called_ = true;
    if (fn_) fn_();
}

// ---- intervals ----------------------------------------------------------------------

DelayTime* DelayTime::create(double d) { return handOut(new DelayTime(d)); }

MoveTo* MoveTo::create(double d, Vec2 target) { return handOut(new MoveTo(d, target)); }
void MoveTo::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    from_ = t->getPosition();
}
void MoveTo::update(double p) {
    if (p == 1.0) {
        target_->setPosition(to_);
        return;
    }
    target_->setPosition(lerp(from_.x, to_.x, p), lerp(from_.y, to_.y, p));
}

MoveBy* MoveBy::create(double d, Vec2 delta) { return handOut(new MoveBy(d, delta)); }
void MoveBy::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    const Vec2 pos = t->getPosition();
    baseX_ = pos.x;
    baseY_ = pos.y;
    written_ = pos;
}
void MoveBy::update(double p) {
    // Whatever moved the node since our last step (another move, a direct set)
    // shifts our base, so concurrent moves add up; a move left alone ends exactly
    // on start + delta instead of on a sum of rounded float steps.
    const Vec2 pos = target_->getPosition();
    if (pos != written_) {
        baseX_ += static_cast<double>(pos.x) - written_.x;
        baseY_ += static_cast<double>(pos.y) - written_.y;
    }
    target_->setPosition(static_cast<float>(baseX_ + delta_.x * p), static_cast<float>(baseY_ + delta_.y * p));
    written_ = target_->getPosition();
}

JumpTo* JumpTo::create(double d, Vec2 target, float height, int jumps) {
    return handOut(new JumpTo(d, target, height, jumps));
}
void JumpTo::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    from_ = t->getPosition();
}
void JumpTo::update(double p) {
    if (p == 1.0) {
        target_->setPosition(to_);
        return;
    }
    const double phase = std::fmod(p * jumps_, 1.0);
    const double lift = 4.0 * height_ * phase * (1.0 - phase);
    target_->setPosition(lerp(from_.x, to_.x, p), static_cast<float>(from_.y + (to_.y - from_.y) * p + lift));
}

ScaleTo* ScaleTo::create(double d, float s) { return handOut(new ScaleTo(d, s, s)); }
ScaleTo* ScaleTo::create(double d, float sx, float sy) { return handOut(new ScaleTo(d, sx, sy)); }
void ScaleTo::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    fromX_ = t->getScaleX();
    fromY_ = t->getScaleY();
}
void ScaleTo::update(double p) {
    if (p == 1.0) {
        target_->setScale(toX_, toY_);
        return;
    }
    target_->setScale(lerp(fromX_, toX_, p), lerp(fromY_, toY_, p));
}

RotateTo* RotateTo::create(double d, float degrees) { return handOut(new RotateTo(d, degrees)); }
void RotateTo::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    // One turn per pass for "rotate to 720, forever": the start is reduced first and
    // the difference corrected once towards the short way.
    start_ = std::fmod(static_cast<double>(t->getRotation()), 360.0);
    diff_ = static_cast<double>(to_) - start_;
    if (diff_ > 180) diff_ -= 360;
    else if (diff_ < -180) diff_ += 360;
}
void RotateTo::update(double p) {
    target_->setRotation(static_cast<float>(p == 1.0 ? start_ + diff_ : start_ + diff_ * p));
}

RotateBy* RotateBy::create(double d, float degrees) { return handOut(new RotateBy(d, degrees)); }
void RotateBy::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    start_ = t->getRotation();
}
void RotateBy::update(double p) { target_->setRotation(static_cast<float>(start_ + delta_ * p)); }

FadeTo* FadeTo::create(double d, int opacity) { return handOut(new FadeTo(d, opacity)); }
FadeIn* FadeIn::create(double d) { return handOut(new FadeIn(d)); }
FadeOut* FadeOut::create(double d) { return handOut(new FadeOut(d)); }
void FadeTo::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    from_ = t->getOpacity();
}
void FadeTo::update(double p) {
    if (p == 1.0) {
        target_->setOpacity(to_);
        return;
    }
    // Truncated toward zero: a fade-in from 1 never touches 0.
    target_->setOpacity(static_cast<int>(from_ + (to_ - from_) * p));
}

ProgressTo* ProgressTo::create(double d, float percentage) { return handOut(new ProgressTo(d, percentage)); }
void ProgressTo::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    if (auto* bar = dynamic_cast<ProgressBar*>(t)) from_ = bar->getPercentage();
}
void ProgressTo::update(double p) {
    auto* bar = dynamic_cast<ProgressBar*>(target_);
    if (!bar) return;
    bar->setPercentage(p == 1.0 ? to_ : lerp(from_, to_, p));
}

Animate::Animate(std::vector<std::string> frames, double delay)
    : Action(static_cast<double>(frames.size()) * (delay < 0 ? 0 : delay)),
      frames_(std::move(frames)),
      delay_(delay < 0 ? 0 : delay) {
    reachesOut_ = true;  // a new texture sets the picture's size through a virtual
}

Animate* Animate::create(std::vector<std::string> frames, double delayPerFrame) {
    return handOut(new Animate(std::move(frames), delayPerFrame));
}

Animate* Animate::createNumbered(const char* pattern, int first, int last, double delayPerFrame) {
    std::vector<std::string> frames;
    for (int i = first; i <= last; ++i) frames.push_back(format(pattern, i));
    return create(std::move(frames), delayPerFrame);
}

void Animate::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    picture_ = dynamic_cast<Picture*>(t);
    shown_ = -1;  // every pass starts again at the first frame
}

void Animate::update(double p) {
    if (!picture_ || frames_.empty()) return;
    const int n = static_cast<int>(frames_.size());
    // Frame i covers [i d, (i + 1) d); the small bias keeps a boundary that falls
    // exactly on a frame from being lost to rounding.
    int index = p >= 1.0 ? n - 1 : static_cast<int>(std::floor(p * n + 1e-6));
    index = std::clamp(index, 0, n - 1);
    if (index == shown_) return;
    shown_ = index;
    picture_->setTexture(frames_[static_cast<std::size_t>(index)]);
}

}  // namespace engine
