#pragma once
// Level 5 through the host: start it as `--level 5` does, reach any step by
// playing the project's playthrough up to that step's section, and read what
// the run recorded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "host/host.h"
#include "levels/level5/Fibular_Fracture.h"

namespace level5test {

inline std::string readPlaythrough() {
    std::ifstream in(std::string(QM_SOURCE_DIR) + "/playthroughs/level5.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline const std::string& playthrough() {
    static const std::string text = readPlaythrough();
    return text;
}

// The playthrough up to the section whose comment starts with `header` (say
// "# Step 7,"): that step is then on and its tool rests where the section's
// first touch expects it. The rest from that point is returned in `rest`.
inline std::string reach(std::string_view header, std::string* rest = nullptr) {
    const std::string& all = playthrough();
    const std::size_t at = all.find(std::string("\n") + std::string(header));
    EXPECT_NE(at, std::string::npos) << "no section " << header;
    if (at == std::string::npos) return {};
    if (rest) *rest = all.substr(at + 1);
    return all.substr(0, at + 1);
}

// A point as script coordinates.
inline std::string xy(engine::Vec2 p) {
    std::ostringstream s;
    s << p.x << ' ' << p.y;
    return s.str();
}

class Level5Test : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    void start(host::Options options = {}, bool asLevel = true) {
        host_.reset();
        if (asLevel) options.level = 5;
        host_ = std::make_unique<host::Host>(std::move(options));
        ASSERT_TRUE(host_->start()) << host_->error();
    }

    void play(std::string_view script) { ASSERT_EQ(host_->run(script, "test"), 0) << host_->error(); }
    void reachStep(std::string_view header) { play(reach(header)); }

    Fibular_Fracture& level() const {
        engine::Scene* scene = engine::Director::get().getRunningScene();
        auto* found = scene && !scene->getChildren().empty()
                          ? dynamic_cast<Fibular_Fracture*>(scene->getChildren().front())
                          : nullptr;
        EXPECT_NE(found, nullptr) << "level 5 is not running";
        if (!found) std::abort();
        return *found;
    }

    std::size_t mark() const { return host_->traceLines().size(); }
    std::vector<std::string> since(std::size_t m, std::string_view kind = {}) const {
        const std::vector<std::string> all = host_->traceLines();
        std::vector<std::string> out;
        for (std::size_t i = m; i < all.size(); ++i)
            if (kind.empty() || kindOf(all[i]) == kind) out.push_back(all[i]);
        return out;
    }
    // Lines since m that start with `start` after their time stamp.
    std::size_t countStarting(std::size_t m, std::string_view start) const {
        std::size_t n = 0;
        for (const std::string& line : since(m))
            if (untimed(line).substr(0, start.size()) == start) ++n;
        return n;
    }
    std::size_t sounds(std::size_t m, std::string_view file) const {
        return countStarting(m, "sound play \"" + std::string(file) + "\"");
    }
    std::size_t picks(std::size_t m) const { return sounds(m, "tool_pick_up.mp3"); }
    // The texts handed to the activity to be spoken, in order.
    std::vector<std::string> spoken(std::size_t m = 0) const {
        std::vector<std::string> out;
        const std::string call = "PlayTextToSpeech \"";
        for (const std::string& line : since(m, "activity")) {
            const auto at = line.find(call);
            if (at != std::string::npos)
                out.push_back(line.substr(at + call.size(), line.size() - at - call.size() - 1));
        }
        return out;
    }
    // Virtual seconds of the first line since m that starts with `start`, or -1.
    double timeOf(std::size_t m, std::string_view start) const {
        for (const std::string& line : since(m))
            if (untimed(line).substr(0, start.size()) == start) return std::stod(line.substr(0, line.find(' ')));
        return -1;
    }
    double now() const { return host_->clockFrames() / 60.0; }

    static std::string_view untimed(std::string_view line) { return line.substr(line.find(' ') + 1); }
    static std::string_view kindOf(std::string_view line) {
        const auto rest = untimed(line);
        return rest.substr(0, rest.find(' '));
    }

    std::unique_ptr<host::Host> host_;
};

}  // namespace level5test
