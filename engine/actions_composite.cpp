// Composite actions: sequences, spawns, repeats and easings. Each keeps one exact
// timeline and hands leftover time on within the same step.
#include <algorithm>
#include <cmath>

#include "engine/action_manager.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/node.h"

namespace engine {
namespace {

// The span only points at the caller's list, so the pointers must be copied out before create()
// returns, which ActionList does.
std::span<Action* const> spanOf(std::initializer_list<Action*> actions) { return {actions.begin(), actions.size()}; }

// Null entries are skipped here just as ActionList drops them, so the duration covers exactly the
// children kept. One endless child makes the sum infinite.
double sumOf(std::span<Action* const> actions) {
    double total = 0;
    for (Action* a : actions)
        if (a) total += a->getDuration();
    return total;
}

double maxOf(std::span<Action* const> actions) {
    double longest = 0;
    for (Action* a : actions)
        if (a) longest = std::max(longest, a->getDuration());
    return longest;
}

bool anyReachesOut(const ActionList& actions) {
    for (Action* a : actions)
        if (a->reachesOut()) return true;
    return false;
}

constexpr double kBackOvershoot = 1.70158;

ActionMemory& memory() { return Director::get().actions().memory(); }

}  // namespace

// ---- child list ----------------------------------------------------------------------

ActionList::ActionList(std::span<Action* const> actions) {
    // Counted first because the block is sized exactly, and the destructor works out the same byte
    // count again from size_. With no children, nothing is allocated and items_ stays null.
    for (Action* a : actions) size_ += a ? 1 : 0;
    if (size_ == 0) return;
    items_ = static_cast<Action**>(memory().allocate(size_ * sizeof(Action*)));
    std::size_t k = 0;
    for (Action* a : actions) {
        if (!a) continue;
        a->retain();
        items_[k++] = a;
    }
}

ActionList::~ActionList() {
    if (!items_) return;
    for (Action* a : *this) a->release();
    memory().release(items_, size_ * sizeof(Action*));
}

// ---- sequence ----------------------------------------------------------------------

Sequence::Sequence(std::span<Action* const> actions) : Action(sumOf(actions)), actions_(actions) {
    // Passed up from the children, so a closure nested at any depth still makes the outermost
    // action report that its target needs holding.
    reachesOut_ = anyReachesOut(actions_);
}

Sequence* Sequence::create(std::initializer_list<Action*> actions) { return handOut(new Sequence(spanOf(actions))); }

Sequence* Sequence::create(const std::vector<Action*>& actions) { return handOut(new Sequence(actions)); }

void Sequence::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    current_ = 0;
    currentStart_ = 0;
    currentStarted_ = false;
}

// With children of 0.5 s and 1 s and t = 0.7, the first is stepped to 0.7 and finishes,
// currentStart_ becomes 0.5, and the second starts and is stepped to 0.2 in the same call.
void Sequence::advance(double t) {
    while (current_ < actions_.size()) {
        Action* a = actions_[current_];
        if (!currentStarted_) {
            // Each child reads its start values at its own start time.
            currentStarted_ = true;
            a->startWithTarget(target_);
        }
        // A child counts as done up to kTimeEpsilon before its full duration, so the next one may
        // begin with a slightly negative time; an easing that dips below 0 gives one too.
        a->stepTo(std::max(0.0, t - currentStart_));
        // The step may have run a callback that stopped this sequence, in which case no further
        // child may start.
        if (stopped_ || !a->isDone()) return;
        // Summed child by child from 0, the same sums whenever the sequence restarts.
        currentStart_ += a->getDuration();
        ++current_;
        currentStarted_ = false;
    }
}

// Completion follows the children rather than duration_, so an empty sequence is done at its first
// step.
void Sequence::stepTo(double t) {
    if (done_ || stopped_) return;
    advance(t);
    if (!stopped_ && current_ >= actions_.size()) done_ = true;
}

void Sequence::update(double p) {
    if (!stopped_) advance(p * duration_);
}

void Sequence::stop() {
    Action::stop();
    for (Action* a : actions_) a->stop();
}

// ---- spawn ----------------------------------------------------------------------

Spawn::Spawn(std::span<Action* const> actions) : Action(maxOf(actions)), actions_(actions) {
    reachesOut_ = anyReachesOut(actions_);
}

Spawn* Spawn::create(std::initializer_list<Action*> actions) { return handOut(new Spawn(spanOf(actions))); }

// Every child reads its start values before any of them steps, unlike in a sequence.
void Spawn::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    for (Action* a : actions_) a->startWithTarget(t);
}

// Children that finished earlier ignore further steps, so the shorter ones can be stepped along
// until the longest ends. A stop during the loop returns false, which keeps stepTo() from marking
// the spawn done.
bool Spawn::advance(double t) {
    bool all = true;
    for (Action* a : actions_) {
        a->stepTo(t);
        if (stopped_) return false;
        all = all && a->isDone();
    }
    return all;
}

void Spawn::stepTo(double t) {
    if (done_ || stopped_) return;
    if (advance(t)) done_ = true;
}

void Spawn::update(double p) {
    if (!stopped_) advance(p * duration_);
}

void Spawn::stop() {
    Action::stop();
    for (Action* a : actions_) a->stop();
}

// ---- repeat ----------------------------------------------------------------------

Repeat::Repeat(Action* inner, double times)
    : Action(times == kForever ? kForever : inner->getDuration() * times), inner_(inner), times_(times) {
    // The initializers have already read inner, so both create() functions turn null away first.
    inner_->retain();
    reachesOut_ = inner_->reachesOut();
}

Repeat::~Repeat() { inner_->release(); }

Repeat* Repeat::create(Action* inner, unsigned long times) {
    if (!inner) return nullptr;
    return handOut(new Repeat(inner, static_cast<double>(times)));
}

Repeat* RepeatForever::create(Action* inner) {
    if (!inner) return nullptr;
    return handOut(new Repeat(inner, kForever));
}

void Repeat::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    pass_ = 0;
    innerStarted_ = false;
}

void Repeat::advance(double t) {
    // Zero passes end here without starting the inner action. With kForever the comparison never
    // holds.
    if (static_cast<double>(pass_) >= times_) {
        done_ = true;
        return;
    }
    if (!innerStarted_) {
        innerStarted_ = true;
        inner_->startWithTarget(target_);
    }
    const double body = inner_->getDuration();
    // A body too short to measure gets one pass per step, so nothing spins.
    const bool instant = body <= kTimeEpsilon;
    for (;;) {
        // Pass k starts at k * body: computed, never accumulated.
        const double local = instant ? t : t - body * static_cast<double>(pass_);
        inner_->stepTo(std::max(0.0, local));
        // Without the stopped_ check, the restart below would clear the inner action's own stopped
        // flag and set it running again.
        if (stopped_ || !inner_->isDone()) return;
        ++pass_;
        if (static_cast<double>(pass_) >= times_) {
            done_ = true;
            return;
        }
        // Clears the inner action's done flag and reads fresh start values from the node as the
        // finished pass left it. With a 0.5 s body, three passes and t = 1.2, the passes receive
        // 1.2, 0.7 and 0.2.
        inner_->startWithTarget(target_);
        if (stopped_ || instant) return;
    }
}

void Repeat::stepTo(double t) {
    if (done_ || stopped_) return;
    advance(t);
}

// An endless repeat has no length to take a fraction of, so progress from an easing leaves it
// untouched.
void Repeat::update(double p) {
    if (stopped_ || done_ || !std::isfinite(duration_)) return;
    advance(p * duration_);
}

void Repeat::stop() {
    Action::stop();
    inner_->stop();
}

// ---- easings ----------------------------------------------------------------------

Ease::Ease(Action* inner) : Action(inner->getDuration()), inner_(inner) {
    inner_->retain();
    reachesOut_ = inner_->reachesOut();
}
Ease::~Ease() { inner_->release(); }

void Ease::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    inner_->startWithTarget(t);
}

// The inherited stepTo() turns time into progress, and the inner action gets only update(), so its
// own done flag plays no part. Both ends bypass the curve to stay exact.
void Ease::update(double p) {
    if (p <= 0.0 || p >= 1.0) {
        inner_->update(p <= 0.0 ? 0.0 : 1.0);
        return;
    }
    inner_->update(curve(p));
}

void Ease::stop() {
    Action::stop();
    inner_->stop();
}

EaseBackOut* EaseBackOut::create(Action* inner) { return inner ? handOut(new EaseBackOut(inner)) : nullptr; }

// Rises past 1 and settles back: at p = 0.5, q is -0.5 and the result is 0.25 * 0.35079 + 1, about
// 1.088.
double EaseBackOut::curve(double p) const {
    const double q = p - 1.0;
    return q * q * ((kBackOvershoot + 1.0) * q + kBackOvershoot) + 1.0;
}

EaseBackIn* EaseBackIn::create(Action* inner) { return inner ? handOut(new EaseBackIn(inner)) : nullptr; }

// The mirror image, dipping below 0 first: p = 0.5 gives about -0.088.
double EaseBackIn::curve(double p) const { return p * p * ((kBackOvershoot + 1.0) * p - kBackOvershoot); }

}  // namespace engine
