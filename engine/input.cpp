#include "engine/input.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

EventDispatcher::ListenerId EventDispatcher::addTouchListener(Node* node, TouchCallbacks callbacks) {
    if (!node) return 0;
    const ListenerId id = nextId_++;
    listeners_.push_back(Listener{id, node, false, std::move(callbacks), {}, false});
    return id;
}

EventDispatcher::ListenerId EventDispatcher::addKeyListener(Node* node, KeyHandler onKeyReleased) {
    if (!node) return 0;
    const ListenerId id = nextId_++;
    listeners_.push_back(Listener{id, node, true, {}, std::move(onKeyReleased), false});
    return id;
}

EventDispatcher::Listener* EventDispatcher::find(ListenerId id) {
    auto it = std::lower_bound(listeners_.begin(), listeners_.end(), id,
                               [](const Listener& l, ListenerId v) { return l.id < v; });
    return (it != listeners_.end() && it->id == id) ? &*it : nullptr;
}

void EventDispatcher::removeListener(ListenerId id) {
    Listener* l = find(id);
    if (!l || l->removed) return;
    l->removed = true;
    // The handlers go now (they may capture the node on its way out), but the slot
    // stays while an event is being delivered.
    TouchCallbacks touch = std::move(l->touch);
    KeyHandler key = std::move(l->key);
    l->touch = {};
    l->key = nullptr;
    purge();
}

void EventDispatcher::removeListenersOf(Node* node) {
    bool any = false;
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        Listener& l = listeners_[i];
        if (l.removed || l.node != node) continue;
        l.removed = true;
        any = true;
        TouchCallbacks touch = std::move(l.touch);
        KeyHandler key = std::move(l.key);
        l.touch = {};
        l.key = nullptr;
    }
    if (any) purge();
}

void EventDispatcher::purge() {
    if (dispatching_ > 0) return;
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return l.removed; }),
                     listeners_.end());
}

// Topmost first: the reverse of drawing, which is negative-z children, the node,
// then the other children.
void EventDispatcher::collect(Node* node, bool keys, std::vector<ListenerId>& out) const {
    if (!node->isRunning()) return;
    const auto& children = node->getChildren();
    std::size_t i = children.size();
    while (i > 0 && children[i - 1]->getLocalZOrder() >= 0) collect(children[--i], keys, out);
    for (const Listener& l : listeners_)
        if (!l.removed && l.node == node && l.isKey == keys) out.push_back(l.id);
    while (i > 0) collect(children[--i], keys, out);
}

template <class Invoke>
void EventDispatcher::deliver(Node* runningScene, bool keys, Invoke&& invoke) {
    bool any = false;
    for (const Listener& l : listeners_) any = any || (!l.removed && l.isKey == keys);
    if (!any) return;
    // A nested dispatch gets its own snapshot; the outer one keeps the shared scratch.
    std::vector<ListenerId> local;
    std::vector<ListenerId>& order = dispatching_ == 0 ? order_ : local;
    order.clear();
    collect(runningScene, keys, order);
    ++dispatching_;
    for (std::size_t k = 0; k < order.size(); ++k) {
        Listener* l = find(order[k]);
        if (!l || l->removed || !l->node->isRunning()) continue;
        // Held while its handler runs: the handler may remove and free its own node.
        Node* node = l->node;
        node->retain();
        invoke(*l);
        node->release();
    }
    --dispatching_;
    purge();
}

void EventDispatcher::dispatchTouch(TouchPhase phase, const Touches& touches, Node* runningScene) {
    if (!enabled_ || !runningScene || touches.empty()) return;
    deliver(runningScene, false, [&](Listener& l) {
        const TouchHandler* slot = nullptr;
        switch (phase) {
            case TouchPhase::Began: slot = &l.touch.began; break;
            case TouchPhase::Moved: slot = &l.touch.moved; break;
            case TouchPhase::Ended: slot = &l.touch.ended; break;
            case TouchPhase::Cancelled: slot = &l.touch.cancelled; break;
        }
        if (!*slot) return;
        // A copy: the handler may add listeners (moving the stored one) or remove its own.
        TouchHandler handler = *slot;
        handler(touches);
    });
}

void EventDispatcher::dispatchKey(int keyCode, Node* runningScene) {
    if (!enabled_ || !runningScene) return;
    deliver(runningScene, true, [&](Listener& l) {
        if (!l.key) return;
        KeyHandler handler = l.key;
        handler(keyCode);
    });
}

std::size_t EventDispatcher::listenerCount() const {
    std::size_t n = 0;
    for (const Listener& l : listeners_) n += l.removed ? 0 : 1;
    return n;
}

}  // namespace engine
