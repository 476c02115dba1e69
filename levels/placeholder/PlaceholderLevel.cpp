#include "levels/placeholder/PlaceholderLevel.h"

#include "overlays/Hint.h"
#include "overlays/Particle.h"
#include "overlays/setting_penal.h"

namespace {
// The banner refresh period of each level, 1 to 6.
constexpr double kBannerPeriod[] = {0.5, 0.5, 0.5, 10.0, 1.0, 1.0};
// Where each level puts its settings panel, and whether it has a hint overlay.
constexpr int kPanelZ[] = {100, 100, 100, 150, 500, 100};
constexpr bool kHasHint[] = {true, false, false, true, true, true};
constexpr int kOverlayZ = 100;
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
    if (known) {
        addChild(setting_penal::create(), kPanelZ[level_ - 1]);
        addChild(Particle::create(), kOverlayZ);
        if (kHasHint[level_ - 1]) addChild(Hint::create(), kOverlayZ);
    }
    finishFrame();
    return true;
}
