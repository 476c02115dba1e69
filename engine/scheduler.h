#pragma once
// One-shot timers keyed by (node, key) and the per-frame callbacks.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    // Adds nothing while a call with the same (node, key) is waiting.
    void scheduleOnce(Node* node, const void* key, std::function<void()> fn, double delay);
    bool isScheduled(const Node* node, const void* key) const;
    void scheduleUpdate(Node* node);
    void unscheduleUpdate(Node* node);
    void unscheduleAllFor(Node* node);
    // A node entered the running scene: its waiting timers start counting.
    void nodeEntered(Node* node);
    // Phase 2 of the frame.
    void runDue(std::int64_t frame);
    void clear();

private:
    struct Timer {
        Node* node;
        const void* key;
        std::function<void()> fn;
        std::int64_t delayFrames;
        std::int64_t due = -1;  // -1: waiting for the node to enter
        std::uint64_t seq;
        bool removed = false;
    };
    void purge();
    std::vector<Timer> timers_;
    std::vector<Node*> updates_;  // null: unscheduled while iterating
    std::uint64_t nextSeq_ = 1;
    int iterating_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
