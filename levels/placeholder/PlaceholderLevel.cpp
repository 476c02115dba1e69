#include "levels/placeholder/PlaceholderLevel.h"

namespace {
// The banner refresh period of each level, 1 to 6.
constexpr double kBannerPeriod[] = {0.5, 0.5, 0.5, 10.0, 1.0, 1.0};
}  // namespace

PlaceholderLevel* PlaceholderLevel::create(int level) { return engine::createNode<PlaceholderLevel>(level); }

engine::Scene* PlaceholderLevel::createScene(int level) {
    engine::Scene* scene = engine::Scene::create();
    if (scene) scene->addChild(create(level));
    return scene;
}

bool PlaceholderLevel::init() {
    const bool known = level_ >= 1 && level_ <= 6;
    if (!initFrame(known ? kBannerPeriod[level_ - 1] : 1.0)) return false;
    finishFrame();
    return true;
}
