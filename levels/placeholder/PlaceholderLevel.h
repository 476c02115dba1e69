#pragma once
// A stand-in for a treatment level that is not built yet: the screen frame with the
// level's banner period and nothing else, so the level select can be played end
// to end. The in-level overlays are added to it like to any level.
#include "app/ScreenFrame.h"

class PlaceholderLevel : public ScreenFrame {
public:
    explicit PlaceholderLevel(int level) : level_(level) {}
    static PlaceholderLevel* create(int level);
    static engine::Scene* createScene(int level);

    bool init() override;
    int level() const { return level_; }

private:
    int level_;
};
