#pragma once
// The app's own cross-promotion: a banner at the bottom and a full-screen ad with
// a close button, which can also be shown small near the centre. It calls nothing
// outside itself and records taps only in globals (AdsNo, Whichadsclick,
// whichAdds_open). No screen of the game adds it yet; whoever does calls the show
// operations.
#include "engine/engine.h"

class InHouseAds : public engine::Layer {
public:
    static InHouseAds* create();
    // A new scene holding one ad layer.
    static engine::Scene* createScene();
    bool init() override;

    // Draws the next ad number (1 to 7) and draws again 7 to 13 whole seconds
    // later, for as long as the layer lives.
    void randomAds();
    // Grows the full ad to full size in 1.0 s, in the picture that fits the window.
    void FullAdsShow();
    // The full ad at once small near the centre.
    void showRectangleAds();
    // Shrinks the full ad away in 0.5 s.
    void closeAds();

    void onTouchesBegan(const engine::Touches& touches);
    void onTouchesMoved(const engine::Touches& touches);
    void onTouchesEnded(const engine::Touches& touches);
    void onKeyReleased(int keyCode);

    engine::Picture* getBannerAd() const { return bannerAd; }
    engine::Picture* getFullAd() const { return fullAd; }
    engine::Picture* getCloseButton() const { return closeButton; }
    int getAdNumber() const { return adNumber; }
    const engine::Rect& getCloseArea() const { return closeArea; }

private:
    engine::Vec2 touchPoint(const engine::Touches& touches) const;

    float sx = 1.0f;
    float sy = 1.0f;
    float s = 1.0f;
    engine::Size winSize;
    engine::Picture* bannerAd = nullptr;
    engine::Picture* fullAd = nullptr;
    engine::Picture* closeButton = nullptr;
    int adNumber = 0;
    engine::Rect closeArea;
};
