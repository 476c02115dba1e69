#include "engine/layer.h"

#include "engine/director.h"

namespace engine {
namespace {

template <class T>
T* finishCreate(T* node) {
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

}  // namespace

// The size is set at construction too, so a subclass whose init() forgets the base
// still covers the design space.
Layer::Layer() {
    placedByCorner_ = true;
    setContentSize(Director::get().getWinSize());
}

Layer* Layer::create() { return finishCreate(new Layer()); }

bool Layer::init() {
    setContentSize(Director::get().getWinSize());
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

Scene::Scene() {
    placedByCorner_ = true;
    setContentSize(Director::get().getWinSize());
}

Scene* Scene::create() { return finishCreate(new Scene()); }

bool Scene::init() {
    setContentSize(Director::get().getWinSize());
    return true;
}

}  // namespace engine
