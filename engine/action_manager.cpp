#include "engine/action_manager.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/node.h"

namespace engine {

void ActionManager::add(Action* action, Node* target) {
    if (!action || !target) return;
    action->retain();
    Entry e{action, target};
    // A target not yet in the running scene holds its actions until it enters.
    if (target->isRunning()) e.startFrame = Director::get().requestFrame();
    entries_.push_back(e);
    ++target->runningActions_;
}

void ActionManager::removeAllFrom(Node* target) {
    if (!target || target->runningActions_ == 0) return;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.removed || e.target != target) continue;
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
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].target != target || entries_[i].startFrame >= 0) continue;
        Entry moved = entries_[i];
        moved.startFrame = from;
        moved.action->retain();  // the copy's own reference; the old slot's goes at purge
        entries_[i].removed = true;
        ++removedCount_;
        entries_.push_back(moved);
    }
}

void ActionManager::stepAll() {
    const std::int64_t frame = Director::get().frameIndex();
    stepping_ = true;
    // By index and re-read after every call: callbacks may start actions (they step in
    // this phase too) and the vector may grow under us.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry e = entries_[i];
        if (e.removed || e.startFrame < 0 || e.startFrame > frame || !e.target->isRunning()) continue;
        // Held while stepping: a callback may stop this action or remove its target.
        e.action->retain();
        e.target->retain();
        if (!e.started) {
            entries_[i].started = true;
            e.action->startWithTarget(e.target);
        }
        if (!entries_[i].removed) e.action->stepTo(static_cast<double>(frame - e.startFrame) / 60.0);
        if (!entries_[i].removed && e.action->isDone()) {
            entries_[i].removed = true;
            ++removedCount_;
            --e.target->runningActions_;
        }
        e.target->release();
        e.action->release();
    }
    stepping_ = false;
    purge();
}

void ActionManager::purge() {
    if (stepping_ || purging_ || removedCount_ == 0) return;
    purging_ = true;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed) dead_.push_back(entries_[i].action);
        else entries_[kept++] = entries_[i];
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
    while (!entries_.empty()) {
        for (Entry& e : entries_) {
            if (e.removed) continue;
            e.removed = true;
            ++removedCount_;
            --e.target->runningActions_;
            e.action->stop();
        }
        purge();
    }
}

std::size_t ActionManager::size() const { return entries_.size() - removedCount_; }

}  // namespace engine
