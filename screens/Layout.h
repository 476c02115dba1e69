#pragma once
// Layout tables of the screens: one row per picture, built by buildRow().
#include "app/ScreenFrame.h"

namespace layout {

// How a row's design scale maps onto the layout factors.
enum class Fit {
    Stretch,  // (POSX, POSY)
    Average,  // POSAVG
    Unit,     // (1, 1) whatever the factors
    Zero,     // 0: grown later by an action
    Folded,   // (0, POSY): unfolded later by an action
};

// A picture of a layout table; `slot` names the member that keeps it, if any.
template <class Screen>
struct Row {
    const char* file;
    engine::Vec2 at;  // design point
    Fit fit;
    int z;
    engine::Picture* Screen::*slot = nullptr;
};

void applyFit(engine::Node* node, Fit fit, const ScreenFrame& frame);

// Creates the row's picture at its scaled position, adds it to `parent` and
// stores it in the row's member.
template <class Screen>
engine::Picture* buildRow(Screen& screen, engine::Node* parent, const Row<Screen>& row) {
    engine::Picture* picture = engine::Picture::create(row.file);
    picture->setPosition(row.at.x * screen.POSX, row.at.y * screen.POSY);
    applyFit(picture, row.fit, screen);
    parent->addChild(picture, row.z);
    if (row.slot) screen.*row.slot = picture;
    return picture;
}

// Repeated forever: each of `steps` in turn.
engine::Action* forever(std::initializer_list<engine::Action*> steps);

// The more-apps buttons' endless beat, the same on the title, the level select
// and a level's top bar: up to 1.1 times `base` in 0.5 s and back in 0.5 s.
engine::Action* pulse(float base);

}  // namespace layout
