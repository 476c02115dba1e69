// A fade through black: the outgoing scene darkens over the first half, the
// incoming one brightens over the second.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "stage.h"

namespace {

using namespace rendertest;

// Builds the scene to fade to, in the same scene, layer, picture order as Stage, but does not
// start it. The picture sits at (512, 384), the pixel the draw hook samples.
engine::Scene* sceneWith(const std::string& file) {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    engine::Picture* picture = engine::Picture::create(file);
    picture->setPosition(512, 384);
    layer->addChild(picture);
    return scene;
}

struct Sample {
    bool fading;
    double progress;
    render::Rgb centre;
};

TEST(FadeDrawing, GoesThroughBlackFromTheOldSceneToTheNewOne) {
    Stage stage;
    stage.add(kBackground, 512, 384);
    engine::Director& director = engine::Director::get();
    std::vector<Sample> samples;
    director.setDrawHook([&] {
        samples.push_back({director.isFading(), director.fadeProgress(),
                           render::drawCurrentFrame().at(512, 384)});
    });
    // One frame before the fade starts, so samples.front() holds the old scene at full strength.
    director.runFrame();
    director.replaceSceneWithFade(0.5, sceneWith(kTool));
    // The fade takes 0.5 s, about 30 frames at 60 a second. The other ten or so let samples.back()
    // show the new scene after the fade.
    for (int i = 0; i < 40; ++i) director.runFrame();
    // The hook holds references to samples and director, so it is taken off before those locals go
    // out of scope.
    director.setDrawHook(nullptr);

    const render::Rgb before = fillOver(kBackground);
    const render::Rgb after = fillOver(kTool);
    ASSERT_FALSE(samples.empty());
    EXPECT_TRUE(near(samples.front().centre, before));
    EXPECT_TRUE(near(samples.back().centre, after));

    std::vector<Sample> fade;
    std::copy_if(samples.begin(), samples.end(), std::back_inserter(fade), [](const Sample& s) { return s.fading; });
    ASSERT_GE(fade.size(), 20u);  // 0.5 s at 60 frames a second
    // No frame has to land on exactly 0.5, so the nearest one stands for the middle.
    const auto middle = std::min_element(fade.begin(), fade.end(), [](const Sample& a, const Sample& b) {
        return std::abs(a.progress - 0.5) < std::abs(b.progress - 0.5);
    });
    EXPECT_NEAR(middle->progress, 0.5, 0.05);
    EXPECT_LT(brightness(middle->centre), brightness(before) / 8);
    EXPECT_LT(brightness(middle->centre), brightness(after) / 8);

    // Darker and darker, then brighter and brighter, and each half shows its own scene.
    for (size_t i = 1; i < fade.size(); ++i) {
        SCOPED_TRACE(fade[i].progress);
        const int was = brightness(fade[i - 1].centre), is = brightness(fade[i].centre);
        // A step across the middle, say from 0.48 to 0.51, meets neither this condition nor the
        // next, as brightness may go either way there.
        if (fade[i].progress < 0.5) {
            EXPECT_LE(is, was);
        }
        if (fade[i - 1].progress >= 0.5) {
            EXPECT_GE(is, was);
        }
        const render::Rgb shown = fade[i].progress < 0.5 ? before : after;
        // The share of full brightness left: progress 0.25 gives 1 - 0.5 = 0.5, progress 0.5 gives
        // 0, and 0.75 gives 1.5 - 1 = 0.5.
        const double left = fade[i].progress < 0.5 ? 1 - 2 * fade[i].progress : 2 * fade[i].progress - 1;
        EXPECT_NEAR(fade[i].centre.r, shown.r * left, 2.0);
        EXPECT_NEAR(fade[i].centre.b, shown.b * left, 2.0);
    }
}

}  // namespace
