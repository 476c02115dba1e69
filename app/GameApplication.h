#pragma once
#include "engine/application.h"

namespace engine {
class Layer;
class Scene;
}

class GameApplication : public engine::Application {
public:
    using SceneFactory = engine::Scene* (*)();

    GameApplication();
    ~GameApplication() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The banner squeeze of one screen or level layer.
    static void GetBannerHeight(engine::Layer* layer);

    // The scene start-up runs first: the splash, unless the desktop host starts
    // straight in a level.
    void setFirstScene(SceneFactory factory) { firstScene_ = factory; }

private:
    SceneFactory firstScene_ = nullptr;
};
