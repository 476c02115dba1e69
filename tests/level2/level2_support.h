#pragma once
// Level 2 through the host: start it as `--level 2` does, reach any step by
// playing the project's playthrough up to that step's section, and read what
// the run recorded.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "host/host.h"
#include "levels/level2/L2_Nail_Injury.h"

namespace level2test {

inline std::string readPlaythrough() {
    std::ifstream in(std::string(QM_SOURCE_DIR) + "/playthroughs/level2.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline const std::string& playthrough() {
    static const std::string text = readPlaythrough();
    return text;
}

// The playthrough up to the section whose comment starts with `header` (say
// "# Zoom step 7:"), plus that section's first `wait`: the step is then on and
// its tool rests where the section's first touch expects it. The rest of the
// playthrough from that point is returned in `rest`.
inline std::string reach(std::string_view header, std::string* rest = nullptr) {
    const std::string& all = playthrough();
    const std::size_t at = all.find(std::string("\n") + std::string(header));
    EXPECT_NE(at, std::string::npos) << "no section " << header;
    if (at == std::string::npos) return {};
    const std::size_t wait = all.find("\nwait ", at + 1);
    const std::size_t end = all.find('\n', wait + 1) + 1;
    if (rest) *rest = all.substr(end);
    return all.substr(0, end);
}

class Level2Test : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    void start(host::Options options = {}, bool asLevel = true) {
        host_.reset();
        if (asLevel) options.level = 2;
        host_ = std::make_unique<host::Host>(std::move(options));
        ASSERT_TRUE(host_->start()) << host_->error();
    }

    void play(std::string_view script) { ASSERT_EQ(host_->run(script, "test"), 0) << host_->error(); }

    L2_Nail_Injury& level() const {
        engine::Scene* scene = engine::Director::get().getRunningScene();
        auto* found = scene && !scene->getChildren().empty()
                          ? dynamic_cast<L2_Nail_Injury*>(scene->getChildren().front())
                          : nullptr;
        EXPECT_NE(found, nullptr) << "level 2 is not running";
        if (!found) std::abort();
        return *found;
    }

    // Trace lines from a mark on: mark(), play, then since(m).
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
    // The texts handed to the activity to be spoken, in order.
    std::vector<std::string> spoken(std::size_t m = 0) const {
        std::vector<std::string> out;
        const std::string call = "PlayTextToSpeech \"";
        for (const std::string& line : since(m, "activity")) {
            const auto at = line.find(call);
            if (at != std::string::npos) out.push_back(line.substr(at + call.size(), line.size() - at - call.size() - 1));
        }
        return out;
    }
    // Lines since m that start with `start` after their time stamp (sound lines end in their id).
    std::size_t countStarting(std::size_t m, std::string_view start) const {
        std::size_t n = 0;
        for (const std::string& line : since(m))
            if (untimed(line).substr(0, start.size()) == start) ++n;
        return n;
    }
    std::size_t pops(std::size_t m) const { return countStarting(m, "sound play \"pop_13.mp3\""); }

    static std::string_view untimed(std::string_view line) { return line.substr(line.find(' ') + 1); }
    static std::string_view kindOf(std::string_view line) {
        const auto rest = untimed(line);
        return rest.substr(0, rest.find(' '));
    }

    std::unique_ptr<host::Host> host_;
};

// A design point as script coordinates.
inline std::string at(engine::Vec2 p) {
    std::ostringstream s;
    s << p.x << ' ' << p.y;
    return s.str();
}

}  // namespace level2test
