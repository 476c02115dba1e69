/*
 * Gives the engine tests a common base: SetUp resets the director, attaches a Recorder and loads a
 * small asset table, and TearDown undoes all three. The director is one shared object, so whatever
 * a test leaves in it would reach the next test without these resets. Recorder turns observer
 * calls into text lines in the order they arrive, and tests compare those lines. Time moves
 * forward when a test calls frames or frameWhen, so scenes, timers and touches can be checked
 * frame by frame.
 */
#pragma once
// Shared fixture of the engine tests: a fresh director, a recording observer and a
// tiny asset root in a temporary directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/action_manager.h"
#include "engine/engine.h"
#include "engine/scheduler.h"

namespace engine {
// GoogleTest finds these printers by argument-dependent lookup, so they have to stay in the
// namespace of the types they print.
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Size& s, std::ostream* os) { *os << s.width << " x " << s.height; }
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", " << r.size.height << ")";
}
}  // namespace engine

namespace enginetest {

struct Recorder : engine::Observer {
    std::vector<std::string> lines;
    void add(std::string s) { lines.push_back(std::move(s)); }
    void sceneRunning(std::string_view t) override { add("scene " + std::string(t)); }
    // std::to_string writes a floating value with six decimals, so a fade of 0.5 seconds reads
    // "fade 0.500000 Title".
    void fadeStarted(double s, std::string_view t) override { add("fade " + std::to_string(s) + " " + std::string(t)); }
    void activityCalled(std::string_view m, const char* text) override {
        // A null text leaves the quoted part out, while an empty text still shows as two quotes.
        add("activity " + std::string(m) + (text ? " \"" + std::string(text) + "\"" : ""));
    }
    void soundPlayed(std::string_view f, unsigned id, bool loop) override {
        add("play " + std::string(f) + " " + std::to_string(id) + (loop ? " loop" : ""));
    }
    void soundStopped(unsigned id) override { add("stop " + std::to_string(id)); }
    void particleCreated(std::string_view f, engine::Vec2 w) override {
        // The cast cuts the fraction towards zero: 12.9 is logged as 12 and -0.5 as 0.
        add("particle " + std::string(f) + " " + std::to_string(int(w.x)) + " " + std::to_string(int(w.y)));
    }
    void storeBoolSet(std::string_view k, bool v) override { add("set " + std::string(k) + (v ? " true" : " false")); }
    void storeFloatSet(std::string_view k, float v) override { add("set " + std::string(k) + " " + std::to_string(v)); }
    void storeFlushed() override { add("flush"); }
    void debugLog(std::string_view t) override { add("log " + std::string(t)); }
    void androidLog(int p, std::string_view tag, std::string_view t) override {
        add("android " + std::to_string(p) + " " + std::string(tag) + " " + std::string(t));
    }
    void loopStopped() override { add("loop stop"); }
    void loopStarted() override { add("loop start"); }
    void appEnded() override { add("app end"); }
    void error(std::string_view w) override { add("error " + std::string(w)); }

    // Calling rfind with position 0 tests just the start of the line, and matches keep their
    // recorded order, so back() gives the latest one.
    std::vector<std::string> startingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
};

// A layer subclass, so scene lines and type names have a game-like class to show.
class TestLayer : public engine::Layer {
public:
    static TestLayer* create() { return engine::createNode<TestLayer>(); }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::get().reset();
        engine::Director::get().setObserver(&rec);
        // A parameterised test's name holds a '/', which would make the root a
        // folder inside a folder that TearDown never removes.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        root = std::filesystem::temp_directory_path() /
               ("qm_engine_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" + name);
        std::filesystem::create_directories(root);
        // The stream is a temporary that closes at the end of this statement, so the table is
        // complete on disk before load reads it.
        std::ofstream(root / "assets.tsv") << "picture\ta.png\t100\t50\n"
                                              "picture\tb.png\t20\t30\n"
                                              "picture\tframe1.png\t10\t10\n"
                                              "picture\tframe2.png\t20\t20\n"
                                              "picture\tframe3.png\t30\t30\n"
                                              "picture\twith space (2).png\t5\t6\n"
                                              "sound\tclick.mp3\t0\t0\n"
                                              "particle\tburst.plist\t0\t0\n";
        engine::Director::get().assets().load(root.string());
    }
    void TearDown() override {
        // The reset comes while rec is still attached, and the observer is then cleared because
        // rec dies with the fixture but the director lives on.
        engine::Director::get().reset();
        engine::Director::get().setObserver(nullptr);
        // With an error code remove_all reports a failure here instead of throwing out of
        // TearDown.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    engine::Director& director() { return engine::Director::get(); }

    // A scene holding one layer, as the game builds its screens.
    engine::Scene* makeScene(engine::Layer** layerOut = nullptr) {
        auto* scene = engine::Scene::create();
        auto* layer = TestLayer::create();
        scene->addChild(layer, 0);
        if (layerOut) *layerOut = layer;
        return scene;
    }
    // Runs the first scene (before frame 0) and hands back its layer.
    engine::Layer* startScene() {
        // The scene owns this layer, so the returned pointer is good for as long as the scene
        // lives.
        engine::Layer* layer = nullptr;
        director().runWithScene(makeScene(&layer));
        return layer;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director().runFrame();
    }
    // Runs frames until `done` holds and returns the index of the frame in which it
    // first held, or -1.
    template <class F>
    std::int64_t frameWhen(F done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            // Between frames the index already names the next frame to run, except on a fresh
            // director, where it is -1 and frame 0 comes next.
            const std::int64_t f = director().frameIndex() < 0 ? 0 : director().frameIndex();
            director().runFrame();
            if (done()) return f;
        }
        return -1;
    }

    Recorder rec;
    std::filesystem::path root;
};

}  // namespace enginetest
