#pragma once
// The popup that asks whether to leave a level: yes (to the level select), no
// (back to the level) and more apps. The settings panel adds it at z 100; while
// it is open (isExitShow) the level and the panel ignore touches, and a touch
// pressed on it stays its own to the end (isTouchOnExitPopup), even once no has
// closed it.
#include "engine/engine.h"

class ExitPopoupView : public engine::Layer {
public:
    static ExitPopoupView* create();
    bool init() override;

    // The activity's more-apps page; runs once 1.0 s after a tap on more.
    void more_app();

    void onTouchesBegan(const engine::Touches& touches);
    void onTouchesMoved(const engine::Touches& touches);
    void onTouchesEnded(const engine::Touches& touches);
    void onKeyReleased(int keyCode);

    engine::Picture* getYesButton() const { return yesButton; }
    engine::Picture* getNoButton() const { return noButton; }
    engine::Picture* getMoreButton() const { return moreButton; }

private:
    engine::Vec2 touchPoint(const engine::Touches& touches) const;

    engine::Layer* contentLayer = nullptr;
    engine::Picture* exitTitle = nullptr;
    float scalefactorx = 1.0f;
    float scalefactory = 1.0f;
    engine::Picture* moreButton = nullptr;
    engine::Picture* exitBackground = nullptr;
    engine::Picture* noButton = nullptr;
    engine::Picture* yesButton = nullptr;
};
