#pragma once
// A waiting screen: a turning loader, three popping dots and a bar that fills in
// 6 s. While its first 6 s run, isLoadingScreen is set and an exit popup ignores
// taps. It takes no key and opens no other scene; no screen of the game opens it.
#include <array>

#include "app/ScreenFrame.h"

class LoadingScreen : public Framed<LoadingScreen> {
public:
    bool init() override;

    // Shrinks the three dots back to nothing at the end of every dot cycle.
    void dotAction();
    // The end of the 6 s wait: the screen's callbacks go and the flag is cleared.
    void finishLoading();

    engine::Size winSize;
    engine::Picture* background = nullptr;
    engine::Picture* loader = nullptr;
    engine::Picture* loadingLabel = nullptr;
    std::array<engine::Picture*, 3> dotPictures{};
    std::array<engine::Vec2, 3> dotPositions{};
    engine::Picture* progressBack = nullptr;
    engine::ProgressBar* progressBar = nullptr;

protected:
    void touchEnded(const TouchPoint& touch) override;

private:
    // Unlike the other screens, a cancelled touch is not heard at all.
    void listenTouchesWithoutCancel();
};
