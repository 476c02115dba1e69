#include "engine/scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/node.h"

namespace engine {
namespace {

// A one-shot never fires in the frame that asked for it, even after 0 s.
std::int64_t delayToFrames(double delay) {
    const double frames = std::ceil(60.0 * delay - 1e-4);
    if (!(frames >= 1)) return 1;  // also catches NaN
    return static_cast<std::int64_t>(frames);
}

}  // namespace

void Scheduler::scheduleOnce(Node* node, const void* key, std::function<void()> fn, double delay) {
    if (!node || isScheduled(node, key)) return;
    Timer timer{node, key, std::move(fn), delayToFrames(delay), -1, nextSeq_++, false};
    if (node->isRunning()) timer.due = Director::get().requestFrame() + timer.delayFrames;
    timers_.push_back(std::move(timer));
}

bool Scheduler::isScheduled(const Node* node, const void* key) const {
    for (const Timer& t : timers_)
        if (!t.removed && t.node == node && t.key == key) return true;
    return false;
}

void Scheduler::scheduleUpdate(Node* node) {
    if (!node || std::find(updates_.begin(), updates_.end(), node) != updates_.end()) return;
    updates_.push_back(node);
}

void Scheduler::unscheduleUpdate(Node* node) {
    auto it = std::find(updates_.begin(), updates_.end(), node);
    if (it == updates_.end()) return;
    *it = nullptr;
    dirty_ = true;
    purge();
}

void Scheduler::unscheduleAllFor(Node* node) {
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].removed || timers_[i].node != node) continue;
        timers_[i].removed = true;
        dirty_ = true;
        // The closure goes now: it may capture the node, which is on its way out.
        std::function<void()> drop = std::move(timers_[i].fn);
        timers_[i].fn = nullptr;
    }
    unscheduleUpdate(node);
    purge();
}

void Scheduler::nodeEntered(Node* node) {
    const std::int64_t from = Director::get().requestFrame();
    for (Timer& t : timers_)
        if (!t.removed && t.node == node && t.due < 0) t.due = from + t.delayFrames;
}

void Scheduler::runDue(std::int64_t frame) {
    ++iterating_;
    // Earliest due first, then request order. Each pass picks one timer, so timers
    // added or cancelled by a callback are seen at once.
    for (;;) {
        std::size_t best = timers_.size();
        for (std::size_t i = 0; i < timers_.size(); ++i) {
            const Timer& t = timers_[i];
            if (t.removed || t.due < 0 || t.due > frame || !t.node->isRunning()) continue;
            if (best == timers_.size() || t.due < timers_[best].due ||
                (t.due == timers_[best].due && t.seq < timers_[best].seq))
                best = i;
        }
        if (best == timers_.size()) break;
        // Gone before it runs, so a request from inside the callback counts as new.
        Timer& t = timers_[best];
        t.removed = true;
        dirty_ = true;
        Node* node = t.node;
        std::function<void()> fn = std::move(t.fn);
        t.fn = nullptr;
        node->retain();
        if (fn) fn();
        fn = nullptr;
        node->release();
    }
    const std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count && i < updates_.size(); ++i) {
        Node* node = updates_[i];
        if (!node || !node->isRunning()) continue;
        node->retain();
        node->update(1.0f / 60.0f);
        node->release();
    }
    --iterating_;
    purge();
}

void Scheduler::purge() {
    if (iterating_ > 0 || !dirty_) return;
    dirty_ = false;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.removed; }),
                  timers_.end());
    updates_.erase(std::remove(updates_.begin(), updates_.end(), nullptr), updates_.end());
}

void Scheduler::clear() {
    while (!timers_.empty() || !updates_.empty()) {
        std::vector<Timer> timers;
        timers.swap(timers_);
        updates_.clear();
        timers.clear();  // closures may free nodes that come back here
    }
    dirty_ = false;
}

}  // namespace engine
