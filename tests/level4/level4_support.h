#pragma once
// Level 4 through the host: start it as `--level 4` does, reach any step by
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
#include "levels/level4/HammerToeFootSurgery.h"

namespace level4test {

inline const std::string& playthrough() {
    static const std::string text = [] {
        std::ifstream in(std::string(QM_SOURCE_DIR) + "/playthroughs/level4.txt");
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }();
    return text;
}

// The playthrough up to the section whose comment starts with `header` (say
// "# Step 7:"), plus that section's first `wait`: the step is then on and its
// tool rests where the section's first touch expects it.
inline std::string reach(std::string_view header) {
    const std::string& all = playthrough();
    const std::size_t at = all.find(std::string("\n") + std::string(header));
    EXPECT_NE(at, std::string::npos) << "no section " << header;
    if (at == std::string::npos) return {};
    const std::size_t wait = all.find("\nwait ", at + 1);
    return all.substr(0, all.find('\n', wait + 1) + 1);
}
inline std::string reachStep(int step) { return reach("# Step " + std::to_string(step) + ":"); }

// The playthrough up to the section of `step`, without its first wait: the
// step before has just been played.
inline std::string before(int step) {
    const std::string& all = playthrough();
    const std::size_t at = all.find("\n# Step " + std::to_string(step) + ":");
    EXPECT_NE(at, std::string::npos) << "no section for step " << step;
    return at == std::string::npos ? std::string() : all.substr(0, at + 1);
}

// A point as script coordinates.
inline std::string at(engine::Vec2 p) {
    std::ostringstream s;
    s << p.x << ' ' << p.y;
    return s.str();
}

class Level4Test : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    void start(host::Options options = {}, bool asLevel = true) {
        host_.reset();
        if (asLevel) options.level = 4;
        host_ = std::make_unique<host::Host>(std::move(options));
        ASSERT_TRUE(host_->start()) << host_->error();
    }

    void play(std::string_view script) { ASSERT_EQ(host_->run(script, "test"), 0) << host_->error(); }

    HammerToeFootSurgery& level() const {
        engine::Scene* scene = engine::Director::get().getRunningScene();
        auto* found = scene && !scene->getChildren().empty()
                          ? dynamic_cast<HammerToeFootSurgery*>(scene->getChildren().front())
                          : nullptr;
        EXPECT_NE(found, nullptr) << "level 4 is not running";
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
    // How many lines since m read exactly `what` after their time stamp.
    std::size_t countOf(std::size_t m, std::string_view what) const {
        std::size_t n = 0;
        for (const std::string& line : since(m))
            if (untimed(line) == what) ++n;
        return n;
    }
    // Sounds played since m with this file.
    std::size_t sounds(std::size_t m, std::string_view file) const {
        const std::string start = "sound play \"" + std::string(file) + "\"";
        std::size_t n = 0;
        for (const std::string& line : since(m, "sound"))
            if (untimed(line).substr(0, start.size()) == start) ++n;
        return n;
    }
    // The texts handed to the activity to be spoken, in order.
    std::vector<std::string> spoken(std::size_t m = 0) const {
        std::vector<std::string> out;
        const std::string call = "PlayTextToSpeech \"";
        for (const std::string& line : since(m, "activity")) {
            const auto pos = line.find(call);
            if (pos != std::string::npos)
                out.push_back(line.substr(pos + call.size(), line.size() - pos - call.size() - 1));
        }
        return out;
    }
    // The virtual time of a trace line, in frames.
    static long frameOf(std::string_view line) {
        return std::lround(std::stod(std::string(line.substr(0, line.find(' ')))) * 60);
    }

    static std::string_view untimed(std::string_view line) { return line.substr(line.find(' ') + 1); }
    static std::string_view kindOf(std::string_view line) {
        const auto rest = untimed(line);
        return rest.substr(0, rest.find(' '));
    }

    std::unique_ptr<host::Host> host_;
};

}  // namespace level4test
