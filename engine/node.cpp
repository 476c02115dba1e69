/*
 * Keeps a tree of reference-counted nodes and works out where each one lies in its parent and in
 * the world. A parent holds one reference to each child, taken on adding and given back on
 * removal. Entering and leaving the running scene spread from a node down to its children, and
 * clean-up takes the subtree out of the director's action, timer and input registries. Actions,
 * timers and per-frame callbacks are not stored here: those calls are passed on to the director's
 * managers with the node as owner.
 */
#include "engine/node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "engine/action_manager.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/scheduler.h"

namespace engine {

Node::Node() = default;

Node::~Node() {
    // Whatever the clean-up missed goes now, while the object is still whole, so no
    // registry keeps a pointer to freed memory.
    Director& director = Director::get();
    director.actions().removeAllFrom(this);
    director.scheduler().unscheduleAllFor(this);
    director.input().removeListenersOf(this);
    std::vector<Node*> children;
    children.swap(children_);
    for (Node* child : children) {
        // A child that someone else still retains outlives this node, so its parent pointer must
        // not be left dangling.
        child->parent_ = nullptr;
        child->release();
    }
}

Node* Node::create() {
    auto* node = new Node();
    return handOut(node, node->init());
}

// ---- tree -------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child) addChild(child, child->localZ_);
}

void Node::addChild(Node* child, int localZOrder) {
    // A child that already has a parent is left where it is, not moved: remove it first, holding a
    // reference if it must survive that.
    if (!child || child == this || child->parent_) return;
    child->retain();
    child->parent_ = this;
    insertChild(child, localZOrder);
    // Last, so that the child's onEnter() already finds its parent and its place among the
    // siblings.
    if (running_) child->onEnter();
}

void Node::insertChild(Node* child, int z) {
    child->localZ_ = z;
    // After every sibling of equal z: ties draw in the order they arrived.
    auto at = std::upper_bound(children_.begin(), children_.end(), z,
                               [](int value, const Node* n) { return value < n->localZ_; });
    children_.insert(at, child);
}

void Node::detachChild(Node* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Node::removeChild(Node* child) {
    if (!child || child->parent_ != this) return;
    // The child leaves and is cleaned up while still attached, so its overrides can reach the
    // parent. The release comes last because it may free the child.
    if (child->running_) child->onExit();
    child->cleanup();
    detachChild(child);
    child->release();
}

void Node::removeAllChildren() {
    std::vector<Node*> children;
    // The list is emptied first, so handlers run by the loop see no children here and cannot
    // disturb the iteration.
    children.swap(children_);
    for (Node* child : children) {
        if (child->running_) child->onExit();
        child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::setLocalZOrder(int z) {
    if (!parent_) {
        // Kept for later: addChild() without a z uses this value.
        localZ_ = z;
        return;
    }
    Node* parent = parent_;
    auto it = std::find(parent->children_.begin(), parent->children_.end(), this);
    // Taken out before its z changes, because insertChild() searches a sorted list. With siblings
    // A, B, C at z 0, 1, 1, setting A to 1 gives B, C, A.
    if (it != parent->children_.end()) parent->children_.erase(it);
    parent->insertChild(this, z);
}

// ---- transform ----------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
    constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
    const double angle = static_cast<double>(rotation_) * kDegToRad;
    const double cs = std::cos(angle), sn = std::sin(angle);
    const double sx = scaleX_, sy = scaleY_;
    const double ax = static_cast<double>(anchor_.x) * contentSize_.width;
    const double ay = static_cast<double>(anchor_.y) * contentSize_.height;
    // Clockwise rotation after the scale: columns R (sx, 0) and R (0, sy).
    Affine m{cs * sx, -sn * sx, sn * sy, cs * sy, 0, 0};
    double tx = position_.x, ty = position_.y;
    if (placedByCorner_) {
        tx += ax;
        ty += ay;
    }
    // Chosen so that the anchor lands on (tx, ty). For size 100 x 50, anchor (0.5, 0.5), scale 2
    // and position (200, 100), the offset is 200 - 2 * 50 = 100 and 100 - 2 * 25 = 50. Placed by
    // corner, the target is (250, 125) and the offset (150, 75).
    m.tx = tx - (m.a * ax + m.c * ay);
    m.ty = ty - (m.b * ax + m.d * ay);
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    // Each ancestor goes on the left, so a point passes through the node's own transform first and
    // the root's last.
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
    return m;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return nodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const {
    // All four corners are needed once the node is rotated: a 100 x 50 node turned by 90 degrees
    // has a box 50 wide and 100 high. The first corner seeds the limits.
    const Affine m = nodeToParentTransform();
    const double w = contentSize_.width, h = contentSize_.height;
    const double xs[4] = {0, w, 0, w};
    const double ys[4] = {0, 0, h, h};
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        const double x = m.a * xs[i] + m.c * ys[i] + m.tx;
        const double y = m.b * xs[i] + m.d * ys[i] + m.ty;
        if (i == 0 || x < minX) minX = x;
        if (i == 0 || x > maxX) maxX = x;
        if (i == 0 || y < minY) minY = y;
        if (i == 0 || y > maxY) maxY = y;
    }
    return Rect(static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX),
                static_cast<float>(maxY - minY));
}

// ---- drawing state ----------------------------------------------------------------

void Node::setOpacity(int opacity) { opacity_ = std::clamp(opacity, 0, 255); }

std::string Node::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    // Strip namespaces, but only those outside any template argument list.
    int depth = 0;
    std::size_t cut = 0;
    // The last separator at depth 0 wins: "engine::Foo<engine::Bar>" sets cut to 8 and gives
    // "Foo<engine::Bar>".
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char ch = name[i];
        if (ch == '<') ++depth;
        else if (ch == '>') --depth;
        else if (depth == 0 && ch == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 2;
    }
    return name.substr(cut);
}

// ---- life in the running scene ----------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child added from one of their handlers enters at once in
    // addChild(); the loop then skips it as already running.
    running_ = true;
    Director& director = Director::get();
    director.actions().nodeEntered(this);
    director.scheduler().nodeEntered(this);
    // By index: an entering child may add or remove siblings.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Node* child = children_[i];
        if (!child->running_) child->onEnter();
    }
}

void Node::onExit() {
    // Only the running state changes here; actions, timers and listeners stay registered until
    // cleanup().
    running_ = false;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Node* child = children_[i];
        if (child->running_) child->onExit();
    }
}

void Node::cleanup() {
    Director& director = Director::get();
    director.actions().removeAllFrom(this);
    director.scheduler().unscheduleAllFor(this);
    director.input().removeListenersOf(this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->cleanup();
}

// ---- actions and timers ----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Director::get().actions().add(action, this);
    return action;
}

void Node::stopAllActions() { Director::get().actions().removeAllFrom(this); }

// The member-function form in the header ends up here with the address of a static made for that
// function as its key.
void Node::scheduleOnce(std::function<void()> fn, double delay, const void* key) {
    Director::get().scheduler().scheduleOnce(this, key, std::move(fn), delay);
}

bool Node::isScheduled(const void* key) const { return Director::get().scheduler().isScheduled(this, key); }

void Node::scheduleUpdate() { Director::get().scheduler().scheduleUpdate(this); }

void Node::unscheduleUpdate() { Director::get().scheduler().unscheduleUpdate(this); }

void Node::unscheduleAllCallbacks() { Director::get().scheduler().unscheduleAllFor(this); }

}  // namespace engine
