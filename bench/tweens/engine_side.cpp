/*
 * Plays the benchmark's recipes as engine actions on plain nodes under one layer of a running
 * scene. build has to come first, because start, stop and body index the per-object vectors it
 * fills. frame advances everything through the director, and the nodes themselves hold the
 * resulting values. clear forgets the node and repeat pointers before it resets the director that
 * runs their scene.
 */
#include "engine_side.h"

#include "engine/action_manager.h"
#include "engine/engine.h"

namespace tweenbench {
namespace {

using namespace engine;

// Recipes count in frames and actions in seconds, so a 30-frame leg lasts 0.5 s. Move offsets are
// taken from the home position and not from the previous leg's end: with home x at 100, legs of 40
// and 10 go to 140 and then 110. Scale and fade legs are absolute values and ignore origin.
Action* legAction(const Recipe& r, const Leg& leg, const Body& origin) {
    const double seconds = leg.frames / 60.0;
    switch (r.channel) {
        case Channel::Move: return MoveTo::create(seconds, {origin.x + leg.a, origin.y + leg.b});
        case Channel::Scale: return ScaleTo::create(seconds, leg.a);
        case Channel::Fade: return FadeTo::create(seconds, static_cast<int>(leg.a));
    }
    return nullptr;
}

}  // namespace

void EngineSide::build(int objects) {
    Director& d = Director::get();
    d.reset();
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    d.runWithScene(scene);
    nodes_.clear();
    repeatOf_.assign(static_cast<std::size_t>(objects), nullptr);
    for (int i = 0; i < objects; ++i) {
        Node* n = Node::create();
        const Body b = home(i);
        n->setPosition(b.x, b.y);
        layer->addChild(n);
        nodes_.push_back(n);
    }
}

void EngineSide::start(int object, const Recipe& r) {
    const Body h = home(object);
    // A recipe needs one leg or three here, since any count other than one builds a sequence of
    // exactly three.
    Action* a = r.legs == 1 ? legAction(r, r.leg[0], h)
                            : Sequence::create({legAction(r, r.leg[0], h), legAction(r, r.leg[1], h),
                                                legAction(r, r.leg[2], h)});
    if (r.times > 1) {
        Repeat* repeat = Repeat::create(a, r.times);
        // Kept so that passes() can ask the running repeat for its count; a recipe played once has
        // no Repeat and adds nothing there.
        repeatOf_[static_cast<std::size_t>(object)] = repeat;
        a = repeat;
    }
    nodes_[static_cast<std::size_t>(object)]->runAction(a);
}

void EngineSide::stop(int object) {
    nodes_[static_cast<std::size_t>(object)]->stopAllActions();
    // Forgotten together with the stopped action, so passes() no longer reads it.
    repeatOf_[static_cast<std::size_t>(object)] = nullptr;
}

void EngineSide::frame() { Director::get().runFrame(); }

long EngineSide::running() const { return static_cast<long>(Director::get().actions().size()); }

unsigned long EngineSide::passes() const {
    unsigned long total = 0;
    for (const Repeat* r : repeatOf_)
        if (r) total += r->passesDone();
    return total;
}

Body EngineSide::body(int object) const {
    const Node* n = nodes_[static_cast<std::size_t>(object)];
    return {n->getPositionX(), n->getPositionY(), n->getScaleX(), n->getOpacity()};
}

void EngineSide::clear() {
    nodes_.clear();
    repeatOf_.clear();
    Director::get().reset();
}

}  // namespace tweenbench
