#pragma once
// The components no screen of the game opens are played by putting their scene up
// directly over a started host, then driving it with scripts as usual.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "host/host.h"

class UnreachedTest : public ::testing::Test {
protected:
    // Starts the host and replaces the splash at once with T::createScene(), built
    // after start-up (which resets the engine); returns T, the scene's one child.
    template <class T>
    T* enter(host::Options options = {}) {
        host_ = std::make_unique<host::Host>(std::move(options));
        EXPECT_TRUE(host_->start()) << host_->error();
        engine::Scene* scene = T::createScene();
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        T* layer = dynamic_cast<T*>(scene->getChildren().front());
        engine::Director::get().replaceScene(scene);
        play("frames 1");
        EXPECT_EQ(engine::Director::get().getRunningScene(), scene);
        enteredAt_ = host_->clockFrames();
        entryMark_ = mark();
        return layer;
    }

    void play(std::string_view script) { ASSERT_EQ(host_->run(script, "test"), 0) << host_->error(); }

    // Frames run since the scene took over.
    std::int64_t sinceEntry() const { return host_->clockFrames() - enteredAt_; }

    std::size_t mark() const { return host_->traceLines().size(); }
    // Trace lines since `m` (of one kind when given), without their time stamps.
    std::vector<std::string> since(std::size_t m, std::string_view kind = {}) const {
        const std::vector<std::string> all = host_->traceLines();
        std::vector<std::string> out;
        for (std::size_t i = m; i < all.size(); ++i) {
            const std::string text = all[i].substr(all[i].find(' ') + 1);
            if (kind.empty() || text.rfind(std::string(kind) + " ", 0) == 0) out.push_back(text);
        }
        return out;
    }

    std::unique_ptr<host::Host> host_;
    std::int64_t enteredAt_ = 0;
    std::size_t entryMark_ = 0;  // the first trace line after the scene took over
};
