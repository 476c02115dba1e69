#pragma once
// A small scene built with the engine directly, for tests that look at pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/engine.h"
#include "host/render/frame.h"
#include "host/render/placeholder.h"

namespace render {
inline void PrintTo(const Rgb& c, std::ostream* os) {
    *os << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}
}  // namespace render

namespace rendertest {

// Anti-aliasing and 8-bit blending may move a channel by a step or two.
inline bool near(render::Rgb a, render::Rgb b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline int brightness(render::Rgb c) { return c.r + c.g + c.b; }

inline const render::Rgb kBlack{0, 0, 0};

// What a placeholder's see-through fill shows over `under`.
inline render::Rgb fillOver(const std::string& file, render::Rgb under = kBlack) {
    const render::Rgb c = render::placeholderColour(file);
    auto mix = [](int top, int below) {
        return static_cast<std::uint8_t>(std::lround(below + (top - below) * render::kPlaceholderFillAlpha));
    };
    return {mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b)};
}

// A running scene holding one full-screen layer, as every screen has.
class Stage {
public:
    explicit Stage(const std::string& assetRoot = QM_SOURCE_DIR "/assets") {
        engine::Director& director = engine::Director::get();
        director.reset();
        EXPECT_TRUE(director.assets().load(assetRoot));
        scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        director.runWithScene(scene);
    }
    ~Stage() { engine::Director::get().reset(); }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    engine::Picture* add(const std::string& file, float x, float y, engine::Node* parent = nullptr) {
        engine::Picture* picture = engine::Picture::create(file);
        picture->setPosition(x, y);
        (parent ? parent : layer)->addChild(picture);
        return picture;
    }

    render::Frame draw() const { return render::drawCurrentFrame(); }

    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;
};

// Catalog pictures of known sizes.
inline const std::string kBackground = "Fibular_Fracture_Bg2.png";  // 1024 x 768
inline const std::string kTool = "FF_Tool_4_5.png";                 // 300 x 150
inline const std::string kOtherTool = "FF_Tool_5_1.png";            // 240 x 150

}  // namespace rendertest
