#pragma once
// A small level that carries the overlays the way every treatment level does,
// and a fixture that plays it through the host.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScreenFrame.h"
#include "app/globals.h"
#include "engine/engine.h"
#include "host/host.h"
#include "overlays/ExitPopoupView.h"
#include "overlays/Hint.h"
#include "overlays/Particle.h"
#include "overlays/setting_penal.h"

// Logs "level began X Y" (and "level moved", "level ended") for every touch event
// it acts on, so a test sees whether the level answered; it ignores touches while
// the exit popup is open, as levels do.
class OverlayTestLevel : public Framed<OverlayTestLevel> {
public:
    bool init() override {
        if (!initFrame(0.5)) return false;
        settingPanel = setting_penal::create();
        addChild(settingPanel, 100);
        particleLayer = Particle::create();
        addChild(particleLayer, 100);
        hintOverlay = Hint::create();
        addChild(hintOverlay, 100);
        finishFrame();
        return true;
    }
    std::string typeName() const override { return "OverlayTestLevel"; }

    setting_penal* settingPanel = nullptr;
    Particle* particleLayer = nullptr;
    Hint* hintOverlay = nullptr;

protected:
    void touchBegan(const TouchPoint& touch) override {
        if (isExitShow) return;
        engine::log("level began %.0f %.0f", touch.local.x, touch.local.y);
    }
    void touchMoved(const TouchPoint& touch) override {
        if (isExitShow) return;
        engine::log("level moved %.0f %.0f", touch.local.x, touch.local.y);
    }
    void touchEnded(const TouchPoint& touch) override {
        if (isExitShow) return;
        engine::log("level ended %.0f %.0f", touch.local.x, touch.local.y);
    }
};

// The first node of type T in the subtree, or nothing.
template <class T>
T* findNode(engine::Node* root) {
    if (!root) return nullptr;
    if (auto* hit = dynamic_cast<T*>(root)) return hit;
    for (engine::Node* child : root->getChildren()) {
        if (T* hit = findNode<T>(child)) return hit;
    }
    return nullptr;
}
inline ExitPopoupView* findExitPopup(engine::Node* root) { return findNode<ExitPopoupView>(root); }

// Design points of the overlays' buttons.
namespace at {
inline constexpr const char* backButton = "75 699";
inline constexpr const char* moreApps = "956 699";
inline constexpr const char* exitYes = "906 544";
inline constexpr const char* exitNo = "906 394";
inline constexpr const char* exitMore = "906 244";
inline constexpr const char* popupMore = "327 212";
inline constexpr const char* popupReplay = "506 212";
inline constexpr const char* popupLevels = "688 212";
inline constexpr const char* levelOnly = "500 60";
}  // namespace at

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override { startHost({}); }

    void startHost(host::Options options) {
        host_.reset();
        host_ = std::make_unique<host::Host>(options);
        ASSERT_TRUE(host_->start()) << host_->error();
        enterTestLevel();
    }

    // Replaces whatever runs with a fresh test level and lets it take over.
    void enterTestLevel() {
        engine::Scene* scene = OverlayTestLevel::createScene();
        ASSERT_NE(scene, nullptr);
        level = static_cast<OverlayTestLevel*>(scene->getChildren().front());
        engine::Director::get().replaceScene(scene);
        play("frames 1");
        ASSERT_EQ(engine::Director::get().getRunningScene(), scene);
    }

    void play(std::string_view script) {
        ASSERT_EQ(host_->run(script), 0) << host_->error();
    }

    // Trace lines from now on: mark(), play, then since(m).
    std::size_t mark() const { return host_->traceLines().size(); }
    std::vector<std::string> since(std::size_t m, std::string_view kind = {}) const {
        std::vector<std::string> all = host_->traceLines();
        std::vector<std::string> out;
        for (std::size_t i = m; i < all.size(); ++i) {
            if (kind.empty() || kindOf(all[i]) == kind) out.push_back(all[i]);
        }
        return out;
    }
    // Lines since m whose text (after the time stamp) is exactly `what`.
    std::vector<std::int64_t> framesOf(std::size_t m, std::string_view what) const {
        std::vector<std::int64_t> out;
        for (const std::string& line : since(m)) {
            const auto space = line.find(' ');
            if (line.substr(space + 1) == what) out.push_back(frameOf(line));
        }
        return out;
    }
    std::size_t countOf(std::size_t m, std::string_view what) const { return framesOf(m, what).size(); }

    static std::string_view kindOf(std::string_view line) {
        const auto space = line.find(' ');
        if (space == std::string_view::npos) return {};
        const auto rest = line.substr(space + 1);
        return rest.substr(0, rest.find(' '));
    }
    static std::int64_t frameOf(const std::string& line) {
        return std::llround(std::stod(line.substr(0, line.find(' '))) * 60.0);
    }
    std::int64_t now() const { return host_->clockFrames(); }

    static std::string tap(const char* where) { return std::string("tap ") + where + "\n"; }

    std::unique_ptr<host::Host> host_;
    OverlayTestLevel* level = nullptr;
};
