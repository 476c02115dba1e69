/*
 * Writes a node tree as text, depth first, each parent ahead of its children. dumpTree starts the
 * recursion in walk, which appends one line from describe per node to a shared vector.
 */
#include "host/dump.h"

#include "engine/node.h"
#include "engine/particles.h"
#include "engine/picture.h"
#include "engine/progress_bar.h"
#include "host/trace.h"

namespace host {

namespace {

std::string describe(const engine::Node& n) {
    std::string line = n.typeName();
    // The first matching type decides, so a line has at most one file name. A bar without a
    // picture still shows its percentage.
    if (const auto* bar = dynamic_cast<const engine::ProgressBar*>(&n)) {
        if (const auto* pic = bar->getPicture()) line += ' ' + quote(pic->getFile());
        line += " percent=" + formatNumber(bar->getPercentage());
    } else if (const auto* pic = dynamic_cast<const engine::Picture*>(&n)) {
        line += ' ' + quote(pic->getFile());
    } else if (const auto* ps = dynamic_cast<const engine::ParticleSystem*>(&n)) {
        line += ' ' + quote(ps->getFile());
    }
    line += " tag=" + std::to_string(n.getTag());
    line += " pos=(" + formatNumber(n.getPositionX()) + "," + formatNumber(n.getPositionY()) + ")";
    line += " scale=(" + formatNumber(n.getScaleX()) + "," + formatNumber(n.getScaleY()) + ")";
    line += " rot=" + formatNumber(n.getRotation());
    line += " opacity=" + std::to_string(n.getOpacity());
    line += n.isVisible() ? " visible" : " hidden";
    line += " z=" + std::to_string(n.getLocalZOrder());
    return line;
}

void walk(const engine::Node& n, int depth, std::vector<std::string>& out) {
    // The root is indented by 2 spaces, its children by 4, so no node line starts at the margin.
    out.push_back(std::string(2 * (depth + 1), ' ') + describe(n));
    for (const engine::Node* child : n.getChildren()) walk(*child, depth + 1, out);
}

}  // namespace

// Without a running scene the root is null and the result is empty.
std::vector<std::string> dumpTree(const engine::Node* root) {
    std::vector<std::string> out;
    if (root) walk(*root, 0, out);
    return out;
}

}  // namespace host
