#pragma once
// Timed actions. Time is exact: an action is driven by the time since its own
// start (whole frames / 60), never by accumulated deltas, and every "-to" action
// and every easing ends exactly on its target.
//
// Every create() hands back an automatically released action; running it (or
// putting it into a sequence, spawn, repeat or easing) takes a reference.
// An action object runs on one node at a time.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/types.h"

namespace engine {

class Node;
class Picture;

// Tolerance of the frame counting rule: an action of duration d is done once
// t >= d - kTimeEpsilon, i.e. in frame start + ceil(60 d - 1e-4).
inline constexpr double kTimeEpsilon = 1e-4 / 60.0;
inline constexpr double kForever = std::numeric_limits<double>::infinity();

class Action : public Ref {
public:
    // From the action manager's kept memory.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* block, std::size_t bytes) noexcept;

    double getDuration() const { return duration_; }
    Node* getTarget() const { return target_; }
    bool isDone() const { return done_; }
    // A step may run code beyond the engine's own setters (a closure, or a virtual the
    // game may override), which may remove the target: the action manager then holds
    // the target while the action steps.
    bool reachesOut() const { return reachesOut_; }

    // Captures the start values from the target's current state.
    virtual void startWithTarget(Node* target);
    // Advances to `t` seconds after the start (the final step sets exact end values).
    virtual void stepTo(double t);
    // Progress p in [0, 1] (easings may overshoot); p == 1 gives the exact end value.
    virtual void update(double p) = 0;
    // Stopped from outside: no more steps, no remaining callbacks.
    virtual void stop();
    bool isStopped() const { return stopped_; }

protected:
    explicit Action(double duration) : duration_(duration < 0 ? 0 : duration) {}

    Node* target_ = nullptr;
    double duration_;
    bool done_ = false;
    bool stopped_ = false;
    bool reachesOut_ = false;
};

// ---- instants ------------------------------------------------------------------

class Place final : public Action {
public:
    static Place* create(Vec2 position);
    void update(double p) override;
private:
    explicit Place(Vec2 p) : Action(0), pos_(p) {}
    Vec2 pos_;
};

class Show final : public Action {
public:
    static Show* create();
    void update(double p) override;
private:
    Show() : Action(0) {}
};

class Hide final : public Action {
public:
    static Hide* create();
    void update(double p) override;
private:
    Hide() : Action(0) {}
};

// Sets the horizontal flip of a picture (no effect on other nodes).
class FlipX final : public Action {
public:
    static FlipX* create(bool flipped);
    void update(double p) override;
private:
    explicit FlipX(bool f) : Action(0), flipped_(f) {}
    bool flipped_;
};

class CallFunc final : public Action {
public:
    static CallFunc* create(std::function<void()> fn);
    void startWithTarget(Node* t) override;
    void update(double p) override;
private:
    explicit CallFunc(std::function<void()> fn) : Action(0), fn_(std::move(fn)) { reachesOut_ = true; }
    std::function<void()> fn_;
    bool called_ = false;
};

// ---- intervals -----------------------------------------------------------------

class DelayTime final : public Action {
public:
    static DelayTime* create(double d);
    void update(double) override {}
private:
    explicit DelayTime(double d) : Action(d) {}
};

// Absolute: ends exactly on the target whatever else moved the node meanwhile.
class MoveTo final : public Action {
public:
    static MoveTo* create(double d, Vec2 target);
    void startWithTarget(Node* t) override;
    void update(double p) override;
private:
    MoveTo(double d, Vec2 to) : Action(d), to_(to) {}
    Vec2 from_, to_;
};

// Relative and incremental: concurrent move-bys and direct sets add up.
class MoveBy final : public Action {
public:
    static MoveBy* create(double d, Vec2 delta);
    void startWithTarget(Node* t) override;
    void update(double p) override;
private:
    MoveBy(double d, Vec2 delta) : Action(d), delta_(delta) {}
    Vec2 delta_;
    double baseX_ = 0, baseY_ = 0;  // start, shifted by what others did to the node
    Vec2 written_;                  // the position this action set last
};

// Linear to the target plus a parabolic lift of `height` per jump.
class JumpTo final : public Action {
public:
    static JumpTo* create(double d, Vec2 target, float height, int jumps);
    void startWithTarget(Node* t) override;
    void update(double p) override;
private:
    JumpTo(double d, Vec2 to, float h, int j) : Action(d), to_(to), height_(h), jumps_(j < 1 ? 1 : j) {}
    Vec2 from_, to_;
    float height_;
    int jumps_;
};

class ScaleTo final : public Action {
public:
    static ScaleTo* create(double d, float s);
    static ScaleTo* create(double d, float sx, float sy);
    void startWithTarget(Node* t) override;
    void update(double p) override;
private:
    ScaleTo(double d, float sx, float sy) : Action(d), toX_(sx), toY_(sy) {}
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// The short way round: start taken modulo 360 (sign kept), one +-360 correction.
class RotateTo final : public Action {
public:
    static RotateTo* create(double d, float degrees);
    void startWithTarget(Node* t) override;
    void update(double p) override;
private:
    RotateTo(double d, float deg) : Action(d), to_(deg) {}
    float to_;
    double start_ = 0, diff_ = 0;
};

class RotateBy final : public Action {
public:
    static RotateBy* create(double d, float degrees);
    void startWithTarget(Node* t) override;
    void update(double p) override;
private:
    RotateBy(double d, float deg) : Action(d), delta_(deg) {}
    float delta_;
    double start_ = 0;
};

// Opacity from its current value to the target (fade-in: 255, fade-out: 0).
class FadeTo : public Action {
public:
    static FadeTo* create(double d, int opacity);
    void startWithTarget(Node* t) override;
    void update(double p) override;
protected:
    FadeTo(double d, int to) : Action(d), to_(to) {}
    int from_ = 255, to_;
};
class FadeIn final : public FadeTo {
public:
    static FadeIn* create(double d);
private:
    explicit FadeIn(double d) : FadeTo(d, 255) {}
};
class FadeOut final : public FadeTo {
public:
    static FadeOut* create(double d);
private:
    explicit FadeOut(double d) : FadeTo(d, 0) {}
};

// Percentage of a ProgressBar from its current value to the target.
class ProgressTo final : public Action {
public:
    static ProgressTo* create(double d, float percentage);
    void startWithTarget(Node* t) override;
    void update(double p) override;
private:
    ProgressTo(double d, float to) : Action(d), to_(to) {}
    float from_ = 0, to_;
};

// Frame i of n is shown during [i d, (i + 1) d); the last frame stays. The target
// must be a Picture.
class Animate final : public Action {
public:
    static Animate* create(std::vector<std::string> frames, double delayPerFrame);
    // The numbered family printf(pattern, i) for i in [first, last], e.g. "StartScreen_Timer%d.png".
    static Animate* createNumbered(const char* pattern, int first, int last, double delayPerFrame);
    void startWithTarget(Node* t) override;
    void update(double p) override;
private:
    Animate(std::vector<std::string> frames, double delay);
    std::vector<std::string> frames_;
    double delay_ = 0;
    Picture* picture_ = nullptr;
    int shown_ = -1;
};

// ---- composites ------------------------------------------------------------------

// The children of a composite, the missing ones left out: one block of the action
// memory, each child retained for the list's life.
class ActionList {
public:
    explicit ActionList(std::span<Action* const> actions);
    ~ActionList();
    ActionList(const ActionList&) = delete;
    ActionList& operator=(const ActionList&) = delete;

    std::size_t size() const { return size_; }
    Action* operator[](std::size_t i) const { return items_[i]; }
    Action* const* begin() const { return items_; }
    Action* const* end() const { return items_ + size_; }

private:
    Action** items_ = nullptr;
    std::size_t size_ = 0;
};

// Children on one exact timeline: leftover time carries into the next child in the
// same step; instants at the same moment run in list order.
class Sequence final : public Action {
public:
    static Sequence* create(std::initializer_list<Action*> actions);
    static Sequence* create(const std::vector<Action*>& actions);
    void startWithTarget(Node* t) override;
    void stepTo(double t) override;
    void update(double p) override;
    void stop() override;
private:
    explicit Sequence(std::span<Action* const> actions);
    void advance(double t);
    ActionList actions_;
    std::size_t current_ = 0;
    double currentStart_ = 0;  // the sum of the durations before the current child
    bool currentStarted_ = false;
};

// All children start together; it lasts as long as the longest.
class Spawn final : public Action {
public:
    static Spawn* create(std::initializer_list<Action*> actions);
    void startWithTarget(Node* t) override;
    void stepTo(double t) override;
    void update(double p) override;
    void stop() override;
private:
    explicit Spawn(std::span<Action* const> actions);
    bool advance(double t);
    ActionList actions_;
};

// N passes of one inner action, each capturing fresh start values; constant memory
// whatever N. A body of 0 s runs at most one pass per frame.
class Repeat final : public Action {
public:
    static Repeat* create(Action* inner, unsigned long times);
    void startWithTarget(Node* t) override;
    void stepTo(double t) override;
    void update(double p) override;
    void stop() override;
    ~Repeat() override;
    unsigned long passesDone() const { return pass_; }
private:
    Repeat(Action* inner, double times);
    void advance(double t);
    Action* inner_;  // retained
    double times_;   // kForever for repeat-forever
    unsigned long pass_ = 0;
    bool innerStarted_ = false;
    friend class RepeatForever;
};

class RepeatForever {
public:
    static Repeat* create(Action* inner);
};

// Easings wrap a timed action; they give exactly 0 at the start and 1 at the end,
// whatever the curve's float formula gives there.
class Ease : public Action {
public:
    void startWithTarget(Node* t) override;
    void update(double p) final;
    void stop() override;
    ~Ease() override;
protected:
    explicit Ease(Action* inner);
    // The eased progress for p strictly between 0 and 1.
    virtual double curve(double p) const = 0;
private:
    Action* inner_;  // retained
};

class EaseBackOut final : public Ease {
public:
    static EaseBackOut* create(Action* inner);
private:
    explicit EaseBackOut(Action* inner) : Ease(inner) {}
    double curve(double p) const override;
};

class EaseBackIn final : public Ease {
public:
    static EaseBackIn* create(Action* inner);
private:
    explicit EaseBackIn(Action* inner) : Ease(inner) {}
    double curve(double p) const override;
};

}  // namespace engine
