#pragma once
// Running actions of every node, stepped once a frame in the order they were started.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/action_memory.h"

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    void add(Action* action, Node* target);
    // Costs the node's own actions, however many others run.
    void removeAllFrom(Node* target);
    // A node entered the running scene: its waiting actions start counting.
    void nodeEntered(Node* target);
    // Phase 3 of the frame: actions of running nodes step; actions started during the
    // phase step in it too. No heap allocation in a frame that starts nothing.
    void stepAll();
    // Every action stopped and released; the kept action memory goes back to the heap.
    // From a callback inside the action phase (a reset of the director) the stopped
    // actions are released, and the memory handed back, as that callback's step
    // returns, and the phase steps nothing more.
    void clear();
    std::size_t size() const;
    ActionMemory& memory() { return memory_; }

private:
    using Index = int;  // as the node keeps its first and last
    struct Entry {
        Action* action;  // retained; null in a slot whose reference moved on
        Node* target;
        std::int64_t startFrame = -1;  // frame of the first step; -1 while the target waits
        // The target's live entries form a chain in start order (which is index order),
        // headed by the node's firstAction_ and ended by its lastAction_.
        Index prevOfTarget = -1;
        Index nextOfTarget = -1;
        bool started = false;
        bool removed = false;
    };
    void append(Entry e);
    void unlink(Index i);
    // Flags a live entry removed; its reference goes at the next purge.
    void drop(Index i);
    // Removed entries stay in place (flagged) until no iteration runs, so nothing
    // is skipped or stepped twice when a callback stops actions.
    void purge();

    ActionMemory memory_;
    std::vector<Entry> entries_;
    std::vector<Action*> dead_;  // scratch of purge(), reused
    bool stepping_ = false;
    bool cleared_ = false;  // by clear() during the step, which then ends
    bool purging_ = false;
    std::size_t removedCount_ = 0;
};

}  // namespace engine
