#pragma once
// The six treatment levels, by number (1 to 6).
namespace engine {
class Scene;
}

// The level's createScene(), or nothing for a number outside 1 to 6 or a level
// that is not built yet.
engine::Scene* createLevelScene(int level);
bool isLevelBuilt(int level);
