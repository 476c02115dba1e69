#pragma once
// Layers (every screen, level, overlay and container) and scenes (the root of a screen).
#include "engine/node.h"

namespace engine {

// A layer covers the design space (its content size is the window size) and is
// placed by its lower-left corner; it scales and rotates about its anchor.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer();
};

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene();
};

}  // namespace engine
