#pragma once
// The settings panel every level adds (z 100, 150 or 500): the top bar with its
// back and more-apps buttons, the device back key, and the completion popup that
// ends the level. Top-bar taps act 0.4 s later through one-shot callbacks, so
// taps while one is waiting lead to a single call.
#include <array>

#include "engine/engine.h"

class setting_penal : public engine::Layer {
public:
    static setting_penal* create();
    bool init() override;

    // Requests an interstitial and scales the completion popup in (0.3 s, back-out).
    // No guard: every call does both again.
    void showCompletePopup();
    // The activity's interstitial.
    void showfullads();
    // Opens the exit popup unless one is open; 0.4 s after a back-button tap.
    void Level_page();
    // The activity's more-apps page; 0.4 s after a more-apps tap.
    void more_app();

    void onTouchesBegan(const engine::Touches& touches);
    void onTouchesMoved(const engine::Touches& touches);
    void onTouchesEnded(const engine::Touches& touches);
    void onKeyReleased(int keyCode);

    // The completion popup answers only at scale exactly 1.
    bool isCompletePopupOpen() const;

    engine::Layer* getPopupLayer() const { return popupLayer; }
    engine::Picture* getMoreAppsButton() const { return moreAppsButton; }
    engine::Picture* getBackButton() const { return backButton; }
    // Popup buttons 1 (more apps), 2 (replay) and 3 (level select).
    engine::Picture* getPopupButton(int number) const { return popupButtons[number - 1]; }

private:
    void openExitPopup();
    void completePopupTouched(engine::Vec2 point);
    // False once a replacement of our scene has started: a waiting callback must
    // not act on the next scene's state.
    bool ownsRunningScene() const;

    engine::Picture* moreAppsButton = nullptr;
    engine::Picture* backButton = nullptr;
    engine::Layer* popupLayer = nullptr;
    engine::Picture* popupBackground = nullptr;
    std::array<engine::Picture*, 3> popupButtons{};
    float winWidth = 0.0f, winHeight = 0.0f;
    float sx = 1.0f, sy = 1.0f, s = 1.0f;
    std::array<engine::Picture*, 4> settingsPictures{};
};
