#pragma once
// The engine's side: nodes of a running scene, each recipe as the engine's own
// actions, one director frame at a time.
#include <vector>

#include "workloads.h"

namespace engine {
class Node;
class Repeat;
}  // namespace engine

namespace tweenbench {

class EngineSide {
public:
    static constexpr const char* kName = "engine";
    // A fresh director running a scene of `objects` nodes at their home positions.
    void build(int objects);
    void start(int object, const Recipe& recipe);
    void stop(int object);
    void frame();
    long running() const;
    // Passes completed by the running repeats.
    unsigned long passes() const;
    Body body(int object) const;
    void clear();

private:
    std::vector<engine::Node*> nodes_;  // held by the scene
    std::vector<engine::Repeat*> repeatOf_;  // per node: its running repeat, if any
};

}  // namespace tweenbench
