#pragma once
// The running scene's node tree as text, one node a line, depth by indentation:
// type, picture file (and a bar's percentage), tag, position, scale, rotation,
// opacity, visibility, z.
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace host {

std::vector<std::string> dumpTree(const engine::Node* root);

}  // namespace host
