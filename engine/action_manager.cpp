#include "engine/action_manager.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/node.h"

namespace engine {

// Appended behind everything, so it is also the last of its target's chain.
void ActionManager::append(Entry e) {
    Node* target = e.target;
    const auto at = static_cast<Index>(entries_.size());
    e.prevOfTarget = target->lastAction_;
    e.nextOfTarget = -1;
    if (e.prevOfTarget >= 0) entries_[static_cast<std::size_t>(e.prevOfTarget)].nextOfTarget = at;
    else target->firstAction_ = at;
    target->lastAction_ = at;
    entries_.push_back(e);
}

void ActionManager::unlink(Index i) {
    const Entry& e = entries_[static_cast<std::size_t>(i)];
    if (e.prevOfTarget >= 0) entries_[static_cast<std::size_t>(e.prevOfTarget)].nextOfTarget = e.nextOfTarget;
    else e.target->firstAction_ = e.nextOfTarget;
    if (e.nextOfTarget >= 0) entries_[static_cast<std::size_t>(e.nextOfTarget)].prevOfTarget = e.prevOfTarget;
    else e.target->lastAction_ = e.prevOfTarget;
}

void ActionManager::drop(Index i) {
    unlink(i);
    Entry& e = entries_[static_cast<std::size_t>(i)];
    e.removed = true;
    ++removedCount_;
    --e.target->runningActions_;
}

void ActionManager::add(Action* action, Node* target) {
    if (!action || !target) return;
    action->retain();
    Entry e{action, target};
    // A target not yet in the running scene holds its actions until it enters.
    if (target->isRunning()) e.startFrame = Director::get().requestFrame();
    append(e);
    ++target->runningActions_;
}

void ActionManager::removeAllFrom(Node* target) {
    if (!target || target->runningActions_ == 0) return;
    // The chain is detached whole before the stops.
    Index i = target->firstAction_;
    target->firstAction_ = target->lastAction_ = -1;
    while (i >= 0) {
        Entry& e = entries_[static_cast<std::size_t>(i)];
        i = e.nextOfTarget;
        e.removed = true;
        ++removedCount_;
        --target->runningActions_;
        e.action->stop();
    }
}

void ActionManager::nodeEntered(Node* target) {
    if (target->runningActions_ == 0) return;
    const std::int64_t from = Director::get().requestFrame();
    // A waiting action starts now, so it goes behind every action already started:
    // that is its place in start order, and a node entering during the action phase
    // then still gets its first step in this phase, as a newly started action would.
    // The moved entries join the chain behind its last entry of now, where the walk ends.
    const Index last = target->lastAction_;
    for (Index i = target->firstAction_; i >= 0;) {
        const Index next = entries_[static_cast<std::size_t>(i)].nextOfTarget;
        if (entries_[static_cast<std::size_t>(i)].startFrame < 0) {
            Entry moved = entries_[static_cast<std::size_t>(i)];
            moved.startFrame = from;
            unlink(i);
            Entry& old = entries_[static_cast<std::size_t>(i)];
            old.removed = true;
            old.action = nullptr;  // its reference goes with the moved entry
            ++removedCount_;
            append(moved);
        }
        if (i == last) break;
        i = next;
    }
}

void ActionManager::stepAll() {
    constexpr std::size_t kAhead = 8;
    const std::int64_t frame = Director::get().frameIndex();
    stepping_ = true;
    // By index and re-read after every call: callbacks may start actions (they step in
    // this phase too) and the vector may grow under us. The entry's own reference keeps
    // the action alive, since nothing is purged while this runs; the target is held
    // while an action that reaches out steps, as a callback may remove it.
    for (std::size_t i = 0; i < entries_.size() && !cleared_; ++i) {
        // Nodes and actions lie all over the heap: ask for those a few entries ahead.
        if (i + kAhead < entries_.size()) {
            __builtin_prefetch(entries_[i + kAhead].target);
            __builtin_prefetch(entries_[i + kAhead].action);
        }
        const Entry& slot = entries_[i];
        if (slot.removed || slot.startFrame < 0 || slot.startFrame > frame || !slot.target->isRunning()) continue;
        Action* action = slot.action;
        Node* target = slot.target;
        const std::int64_t startFrame = slot.startFrame;
        const bool hold = action->reachesOut();
        if (hold) target->retain();
        if (!slot.started) {
            entries_[i].started = true;
            action->startWithTarget(target);
        }
        if (!entries_[i].removed) action->stepTo(static_cast<double>(frame - startFrame) / 60.0);
        if (!entries_[i].removed && action->isDone()) drop(static_cast<Index>(i));
        if (hold) target->release();
    }
    stepping_ = false;
    purge();
    if (cleared_) {
        cleared_ = false;
        memory_.trim();
    }
}

void ActionManager::purge() {
    if (stepping_ || purging_ || removedCount_ == 0) return;
    purging_ = true;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry e = entries_[i];
        if (e.removed) {
            if (e.action) dead_.push_back(e.action);
            continue;
        }
        // Chains keep index order, so the entry's predecessor has already moved: the
        // target's last entry is, for now, that predecessor at its new place.
        const auto at = static_cast<Index>(kept);
        Node* target = e.target;
        if (e.prevOfTarget < 0) {
            target->firstAction_ = at;
        } else {
            e.prevOfTarget = target->lastAction_;
            entries_[static_cast<std::size_t>(e.prevOfTarget)].nextOfTarget = at;
        }
        e.nextOfTarget = -1;
        target->lastAction_ = at;
        entries_[kept++] = e;
    }
    entries_.resize(kept);
    removedCount_ = 0;
    // Released only now: freeing an action may free closures and, through them, nodes
    // whose destructors come back here.
    for (std::size_t i = 0; i < dead_.size(); ++i) dead_[i]->release();
    dead_.clear();
    purging_ = false;
}

void ActionManager::clear() {
    // Releasing actions can free nodes whose destructors start or stop others: round
    // again until none is left. During the step the purge waits for the step's end.
    do {
        for (Entry& e : entries_) {
            if (e.removed) continue;
            e.removed = true;
            ++removedCount_;
            e.target->firstAction_ = e.target->lastAction_ = -1;
            --e.target->runningActions_;
            e.action->stop();
        }
        purge();
    } while (size() != 0);
    if (stepping_) cleared_ = true;
    else memory_.trim();
}

std::size_t ActionManager::size() const { return entries_.size() - removedCount_; }

}  // namespace engine
