/*
 * Turns a table row's fit into a node scale and builds the endless actions that screens run on
 * their pictures.
 */
#include "screens/Layout.h"

namespace layout {

void applyFit(engine::Node* node, Fit fit, const ScreenFrame& frame) {
    switch (fit) {
        case Fit::Stretch: node->setScale(frame.POSX, frame.POSY); break;
        case Fit::Average: node->setScale(frame.POSAVG); break;
        case Fit::Unit: node->setScale(1.0f); break;
        case Fit::Zero: node->setScale(0.0f); break;
        case Fit::Folded: node->setScale(0.0f, frame.POSY); break;
    }
}

engine::Action* forever(std::initializer_list<engine::Action*> steps) {
    return engine::RepeatForever::create(engine::Sequence::create(steps));
}

engine::Action* pulse(float base) {
    constexpr double kHalfBeat = 0.5;
    // Both targets are absolute, so repeating cannot drift: base 0.8 swings between 0.88 and 0.8,
    // equally on both axes.
    return forever({engine::ScaleTo::create(kHalfBeat, base * 1.1f), engine::ScaleTo::create(kHalfBeat, base)});
}

}  // namespace layout
