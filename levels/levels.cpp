#include "levels/levels.h"

#include "levels/level1/NailFungalInfection.h"
#include "levels/level2/L2_Nail_Injury.h"
#include "levels/level3/Ostrevane.h"
#include "levels/level4/HammerToeFootSurgery.h"
#include "levels/level5/Fibular_Fracture.h"
#include "levels/level6/FootTendonRepair.h"
#include "levels/placeholder/PlaceholderLevel.h"

namespace {

using SceneFactory = engine::Scene* (*)();

// The one map from level numbers to level classes. A level's own class replaces
// its placeholder here when it lands; null means not built yet.
constexpr SceneFactory kLevels[] = {
    &NailFungalInfection::createScene,
    &L2_Nail_Injury::createScene,
    &Ostrevane::createScene,
    &HammerToeFootSurgery::createScene,
    &Fibular_Fracture::createScene,
    &FootTendonRepair::createScene,
};
constexpr int kLevelCount = sizeof(kLevels) / sizeof(kLevels[0]);

SceneFactory factoryOf(int level) { return level >= 1 && level <= kLevelCount ? kLevels[level - 1] : nullptr; }

}  // namespace

engine::Scene* createLevelScene(int level) {
    const SceneFactory factory = factoryOf(level);
    return factory ? factory() : nullptr;
}

bool isLevelBuilt(int level) { return factoryOf(level) != nullptr; }
