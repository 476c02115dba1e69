#pragma once
// The splash: a loading picture for 5.8 s, then the title. It takes no input.
#include <array>

#include "app/ScreenFrame.h"

class StartScreen : public Framed<StartScreen> {
public:
    bool init() override;

    // Shrinks the three dots back to nothing at the end of every dot cycle.
    void dotAction();
    // Straight to the title, without a transition.
    void levelRedirect();

    engine::Size winSize;
    engine::Picture* background = nullptr;
    engine::Picture* clock = nullptr;
    engine::Picture* loadingLabel = nullptr;
    engine::Picture* icon = nullptr;
    engine::Picture* progressBack = nullptr;
    std::array<engine::Picture*, 3> dotPictures{};
    std::array<engine::Vec2, 3> dotPositions{};
    engine::ProgressBar* progressBar = nullptr;
};
