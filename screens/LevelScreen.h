#pragma once
// The level select: six level buttons on two pages of three, arrows between the
// pages, back to the title, more apps. A pick opens the level 0.5 s later.
#include <array>

#include "app/ScreenFrame.h"

class LevelScreen : public Framed<LevelScreen> {
public:
    bool init() override;

    // Opens the level numbered by whichLevelSelected (through a 0.5 s fade); any
    // other number opens nothing.
    void redirToLvl();
    void showFullAds();
    void openMorePage();
    // Input back on: the last step of the build.
    void TouchOn();

    engine::Picture* background = nullptr;
    engine::Picture* title = nullptr;
    std::array<engine::Picture*, 6> levelButtons{};  // button i + 1 is level i + 1
    engine::Picture* moreAppsButton = nullptr;
    engine::Picture* backButton = nullptr;
    engine::Picture* nextArrow = nullptr;
    engine::Picture* prevArrow = nullptr;

protected:
    void touchBegan(const TouchPoint& touch) override;
    void touchEnded(const TouchPoint& touch) override;
    void keyReleased(int keyCode) override;

private:
    void showPage(int page);
    bool tryArrow(engine::Picture* arrow, engine::Picture* other, int pageStep, engine::Vec2 point);
    bool tryLevelButton(engine::Vec2 point);
};
