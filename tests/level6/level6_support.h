#pragma once
// Level 6 through the host: start it as `--level 6` does, reach any step by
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
#include "levels/level6/FootTendonRepair.h"

namespace level6test {

inline const std::string& playthrough() {
    static const std::string text = [] {
        std::ifstream in(std::string(QM_SOURCE_DIR) + "/playthroughs/level6.txt");
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }();
    return text;
}

// The playthrough up to the section whose comment starts with `header` (say
// "# Step 14,"), plus that section's first `wait`: the step is then on and its
// tool rests where the section's first touch expects it. The rest of the
// playthrough from that point is returned in `rest`.
inline std::string reach(std::string_view header, std::string* rest = nullptr) {
    const std::string& all = playthrough();
    const std::size_t at = all.find("\n" + std::string(header));
    EXPECT_NE(at, std::string::npos) << "no section " << header;
    if (at == std::string::npos) return {};
    const std::size_t wait = all.find("\nwait ", at + 1);
    const std::size_t end = all.find('\n', wait + 1) + 1;
    if (rest) *rest = all.substr(end);
    return all.substr(0, end);
}

// The step's section from its first touch to the next section (without the
// wait that `reach` already played).
inline std::string sectionAfterReach(std::string_view header) {
    std::string rest;
    reach(header, &rest);
    const std::size_t next = rest.find("\n# ");
    return rest.substr(0, next == std::string::npos ? rest.size() : next + 1);
}

class Level6Test : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    void start(host::Options options = {}, bool asLevel = true) {
        host_.reset();
        if (asLevel) options.level = 6;
        host_ = std::make_unique<host::Host>(std::move(options));
        ASSERT_TRUE(host_->start()) << host_->error();
    }

    void play(std::string_view script) { ASSERT_EQ(host_->run(script, "test"), 0) << host_->error(); }

    FootTendonRepair& level() const {
        engine::Scene* scene = engine::Director::get().getRunningScene();
        auto* found = scene && !scene->getChildren().empty()
                          ? dynamic_cast<FootTendonRepair*>(scene->getChildren().front())
                          : nullptr;
        EXPECT_NE(found, nullptr) << "level 6 is not running";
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
    // How many lines since m start with `start` after their time stamp.
    std::size_t countStarting(std::size_t m, std::string_view start) const {
        std::size_t n = 0;
        for (const std::string& line : since(m))
            if (untimed(line).substr(0, start.size()) == start) ++n;
        return n;
    }
    std::size_t sounds(std::size_t m, std::string_view file) const {
        return countStarting(m, "sound play \"" + std::string(file) + "\"");
    }
    // The time stamp of the first line since m that starts with `start`, or -1.
    double timeOf(std::size_t m, std::string_view start) const {
        for (const std::string& line : since(m))
            if (untimed(line).substr(0, start.size()) == start) return std::stod(line.substr(0, line.find(' ')));
        return -1;
    }
    double now() const { return static_cast<double>(host_->clockFrames()) / 60.0; }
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

    static std::string_view untimed(std::string_view line) { return line.substr(line.find(' ') + 1); }
    static std::string_view kindOf(std::string_view line) {
        const auto rest = untimed(line);
        return rest.substr(0, rest.find(' '));
    }

    std::unique_ptr<host::Host> host_;
};

// Script coordinates of a point.
inline std::string at(engine::Vec2 p) {
    std::ostringstream s;
    s << p.x << ' ' << p.y;
    return s.str();
}

}  // namespace level6test
