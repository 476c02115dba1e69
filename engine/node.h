#pragma once
// The scene graph node: transform, children, actions, one-shot timers and the
// per-frame callback. Layers, scenes, pictures, progress bars and particle
// systems derive from it.
#include <functional>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/types.h"

namespace engine {

class Action;

class Node : public Ref {
public:
    static Node* create();
    // The build; a subclass that cannot build returns false and create() gives nothing.
    virtual bool init() { return true; }

    // --- tree -------------------------------------------------------------------
    // Adding nothing is a no-op. Adding to a running parent makes the child enter at once.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    // Detaches and cleans up the whole subtree (actions, timers, per-frame callback,
    // listeners). The memory goes when the last reference drops, never while one of
    // the node's own callbacks is still running.
    void removeFromParent();
    void removeChild(Node* child);
    void removeAllChildren();
    Node* getParent() const { return parent_; }
    // Children in drawing order: ascending z, ties in the order they were added.
    const std::vector<Node*>& getChildren() const { return children_; }
    // Re-sorts the node among its siblings; on a tie it goes on top.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }

    // --- transform --------------------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Normalised anchor; pictures default to the centre (0.5, 0.5), and so do layers.
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }

    // A uniform set writes both axes; read as one value the scale is the horizontal one.
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float sx) { scaleX_ = sx; }
    void setScaleY(float sy) { scaleY_ = sy; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, positive is clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    const Size& getContentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& s) { contentSize_ = s; }

    // Layers and scenes are placed by their lower-left corner whatever their anchor;
    // their scale and rotation still act about the anchor.
    bool isPlacedByCorner() const { return placedByCorner_; }

    // Node space -> parent space, and node space -> world (design) space.
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    // World point -> node space. A node or ancestor at scale 0 gives a NaN point
    // that hits nothing.
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle (0, 0, w, h) under the node's own transform, in the
    // parent's space. Children, visibility, opacity and flips do not change it.
    Rect getBoundingBox() const;

    // --- drawing state ----------------------------------------------------------
    // 0 to 255; values outside are clamped. Not inherited by children.
    void setOpacity(int opacity);
    int getOpacity() const { return opacity_; }
    // A hidden node hides its subtree from drawing; its box still counts.
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }  // -1 until set
    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }

    // The game class of the node, without namespaces (e.g. "MainScreen").
    virtual std::string typeName() const;

    // --- life in the running scene ------------------------------------------------
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Drops every action, timer, per-frame callback and listener of the subtree.
    virtual void cleanup();

    // --- actions ----------------------------------------------------------------
    // Starts the action on this node; a node that is not running holds it paused
    // until it enters. Returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    // The node's own running actions (not its children's), including actions started
    // earlier in this frame that have not stepped yet.
    int getNumberOfRunningActions() const { return runningActions_; }

    // --- timers -----------------------------------------------------------------
    // One-shot callback after `delay` seconds, keyed by `key`: while a call with the
    // same key is waiting, a new request adds nothing and leaves its time unchanged.
    // It fires in the frame k + max(1, ceil(60 delay - 1e-4)) of the request.
    void scheduleOnce(std::function<void()> fn, double delay, const void* key);
    // The same, keyed by a member function: scheduleOnce<&MainScreen::func_RedirectToLevel>(0.6).
    template <auto MemberFn>
    void scheduleOnce(double delay);
    bool isScheduled(const void* key) const;
    template <auto MemberFn>
    bool isScheduled() const { return isScheduled(keyOf<MemberFn>()); }

    // The per-frame callback: update() is called once a frame after the timers.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    // Removes the pending one-shots and the per-frame callback, not the actions.
    void unscheduleAllCallbacks();

    template <auto MemberFn>
    static const void* keyOf() {
        static const char key = 0;
        return &key;
    }

protected:
    Node();
    ~Node() override;

    bool placedByCorner_ = false;

private:
    // Up here, in one cache line with the reference count and the position: the action
    // phase reads it for every running action each frame.
    bool running_ = false;

    friend class ActionManager;
    friend class Director;

    void insertChild(Node* child, int z);
    void detachChild(Node* child);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // each retained
    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    Size contentSize_;
    int opacity_ = 255;
    bool visible_ = true;
    Color3B color_;
    int tag_ = -1;
    int localZ_ = 0;
    unsigned long orderOfArrival_ = 0;
    std::string name_;
    int runningActions_ = 0;
    // The first and last of the node's entries in the action manager (-1: none).
    int firstAction_ = -1;
    int lastAction_ = -1;
};

namespace detail {
template <class>
struct MemberClass;
template <class C, class R>
struct MemberClass<R (C::*)()> { using type = C; };
}  // namespace detail

template <auto MemberFn>
void Node::scheduleOnce(double delay) {
    using C = typename detail::MemberClass<decltype(MemberFn)>::type;
    scheduleOnce([this] { (static_cast<C*>(this)->*MemberFn)(); }, delay, keyOf<MemberFn>());
}

}  // namespace engine
