#pragma once
// Touch and key input. All-at-once touch listeners never consume a touch: every
// listener of the running scene gets every event, topmost node first (the reverse
// of drawing order). A listener added during a dispatch misses that event; one
// removed during a dispatch gets no further call; a listener whose node is not in
// the running scene gets nothing. Dispatch is off while a fade runs.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/types.h"

namespace engine {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
    int id = 0;
    Vec2 location;  // world (design) point: origin lower left, y up
    Vec2 getLocation() const { return location; }
};

// Never empty when delivered.
using Touches = std::vector<Touch>;
using TouchHandler = std::function<void(const Touches&)>;

struct TouchCallbacks {
    TouchHandler began;
    TouchHandler moved;
    TouchHandler ended;
    TouchHandler cancelled;  // may be empty: then cancelled events are not handled
};

using KeyHandler = std::function<void(int keyCode)>;

inline constexpr int kKeyBack = 6;  // the device back key

class EventDispatcher {
public:
    using ListenerId = std::uint64_t;

    // Listeners live until removed or until their node is cleaned up.
    ListenerId addTouchListener(Node* node, TouchCallbacks callbacks);
    // Only the released phase exists.
    ListenerId addKeyListener(Node* node, KeyHandler onKeyReleased);
    void removeListener(ListenerId id);
    void removeListenersOf(Node* node);

    // The shared switch (on by default). A running fade blocks input whatever it says.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // Called by the director in the input phase.
    void dispatchTouch(TouchPhase phase, const Touches& touches, Node* runningScene);
    void dispatchKey(int keyCode, Node* runningScene);

    std::size_t listenerCount() const;

private:
    struct Listener {
        ListenerId id;
        Node* node;
        bool isKey;
        TouchCallbacks touch;
        KeyHandler key;
        bool removed = false;
    };
    void collect(Node* node, bool keys, std::vector<ListenerId>& out) const;
    // One event to the touch or key listeners of the scene, topmost first.
    template <class Invoke>
    void deliver(Node* runningScene, bool keys, Invoke&& invoke);
    Listener* find(ListenerId id);
    void purge();
    std::vector<Listener> listeners_;  // in id order; removed ones stay flagged while dispatching
    std::vector<ListenerId> order_;  // scratch, reused: dispatch order of one event
    ListenerId nextId_ = 1;
    bool enabled_ = true;
    int dispatching_ = 0;
};

}  // namespace engine
