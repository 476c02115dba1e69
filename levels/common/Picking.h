#pragma once
// What the levels' pick tests share.
#include "engine/node.h"

namespace picking {

// A tool shrunk to scale 0 is gone from sight, yet its empty box still holds a
// touch that lands exactly on its point; no step leaves one for the player to take.
inline bool isShrunk(const engine::Node* tool) { return tool->getScaleX() == 0 || tool->getScaleY() == 0; }

// The touch lies in the tool's box and the tool can be seen at all.
inline bool canTake(const engine::Node* tool, engine::Vec2 p) {
    return !isShrunk(tool) && tool->getBoundingBox().containsPoint(p);
}

}  // namespace picking
