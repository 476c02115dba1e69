#pragma once
// The title: the spoken title, an animated doctor and girl, play and more apps.
// The back key here ends the app.
#include "app/ScreenFrame.h"

class MainScreen : public Framed<MainScreen> {
public:
    bool init() override;

    // The more-apps button's endless pulse, once its first bounce is over.
    void moreEffect();
    // Straight to the level select, without a transition.
    void func_RedirectToLevel();

    engine::Picture* background = nullptr;
    engine::Picture* titleStar = nullptr;
    engine::Picture* title = nullptr;
    engine::Picture* playButton = nullptr;
    engine::Picture* moreAppsButton = nullptr;
    engine::Picture* doctor = nullptr;
    engine::Picture* doctorEyes = nullptr;
    engine::Picture* doctorGlasses = nullptr;
    engine::Picture* girl = nullptr;
    engine::Picture* girlEyes = nullptr;

protected:
    void touchBegan(const TouchPoint& touch) override;
    void touchEnded(const TouchPoint& touch) override;
    void keyReleased(int keyCode) override;
};
