#include "engine/layer.h"

#include "engine/director.h"

namespace engine {
// The size is set at construction too, so a subclass whose init() forgets the base
// still covers the design space.
Layer::Layer() {
    placedByCorner_ = true;
    setContentSize(Director::get().getWinSize());
}

Layer* Layer::create() {
    auto* layer = new Layer();
    return handOut(layer, layer->init());
}

bool Layer::init() {
    setContentSize(Director::get().getWinSize());
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

Scene::Scene() {
    placedByCorner_ = true;
    setContentSize(Director::get().getWinSize());
}

Scene* Scene::create() {
    auto* scene = new Scene();
    return handOut(scene, scene->init());
}

bool Scene::init() {
    setContentSize(Director::get().getWinSize());
    return true;
}

}  // namespace engine
