#pragma once
// Running actions of every node, stepped once a frame in the order they were started.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    void add(Action* action, Node* target);
    void removeAllFrom(Node* target);
    // Phase 3 of the frame: actions of running nodes step; actions started during the
    // phase step in it too. No heap allocation in a frame that starts nothing.
    void stepAll();
    void clear();
    std::size_t size() const;

private:
    struct Entry {
        Action* action;  // retained
        Node* target;
        std::int64_t elapsed = -1;  // whole frames since the first step; -1 before it
        bool removed = false;
    };
    std::vector<Entry> entries_;
    bool stepping_ = false;
};

}  // namespace engine
