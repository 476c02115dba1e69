#pragma once
// Level 3 through the host: start it as `--level 3` does, reach any step by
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
#include "levels/level3/Ostrevane.h"

namespace level3test {

inline const std::string& playthrough() {
    static const std::string text = [] {
        std::ifstream in(std::string(QM_SOURCE_DIR) + "/playthroughs/level3.txt");
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }();
    return text;
}

// The playthrough up to the section whose comment starts with `header` (say
// "# Stage 2, step 1"), plus that section's first `wait`: the step is then on
// and its tool rests where the section's first touch expects it.
inline std::string reach(std::string_view header) {
    const std::string& all = playthrough();
    const std::size_t at = all.find(std::string("\n") + std::string(header));
    EXPECT_NE(at, std::string::npos) << "no section " << header;
    if (at == std::string::npos) return {};
    const std::size_t wait = all.find("\nwait ", at + 1);
    const std::size_t end = all.find('\n', wait + 1) + 1;
    return all.substr(0, end);
}

// The same section's touches, without its first wait: what the playthrough does in that step.
inline std::string section(std::string_view header) {
    const std::string& all = playthrough();
    const std::size_t at = all.find(std::string("\n") + std::string(header));
    EXPECT_NE(at, std::string::npos) << "no section " << header;
    if (at == std::string::npos) return {};
    const std::size_t wait = all.find("\nwait ", at + 1);
    const std::size_t from = all.find('\n', wait + 1) + 1;
    const std::size_t next = all.find("\n\n", from);
    return all.substr(from, next == std::string::npos ? std::string::npos : next + 1 - from);
}

// A design point as script coordinates.
inline std::string at(engine::Vec2 p) {
    std::ostringstream s;
    s << p.x << ' ' << p.y;
    return s.str();
}

class Level3Test : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    void start(host::Options options = {}, bool asLevel = true) {
        host_.reset();
        if (asLevel) options.level = 3;
        host_ = std::make_unique<host::Host>(std::move(options));
        ASSERT_TRUE(host_->start()) << host_->error();
    }

    void play(std::string_view script) { ASSERT_EQ(host_->run(script, "test"), 0) << host_->error(); }

    Ostrevane& level() const {
        engine::Scene* scene = engine::Director::get().getRunningScene();
        auto* found = scene && !scene->getChildren().empty()
                          ? dynamic_cast<Ostrevane*>(scene->getChildren().front())
                          : nullptr;
        EXPECT_NE(found, nullptr) << "level 3 is not running";
        if (!found) std::abort();
        return *found;
    }

    // Trace lines from a mark on: mark(), play, then since(m).
    std::size_t mark() const { return host_->traceLines().size(); }
    std::vector<std::string> since(std::size_t m) const {
        const std::vector<std::string> all = host_->traceLines();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(m, all.size())), all.end()};
    }
    // Lines since m that start with `start` after their time stamp.
    std::size_t countStarting(std::size_t m, std::string_view start) const {
        std::size_t n = 0;
        for (const std::string& line : since(m))
            if (untimed(line).substr(0, start.size()) == start) ++n;
        return n;
    }
    std::size_t plays(std::size_t m, std::string_view sound) const {
        return countStarting(m, "sound play \"" + std::string(sound) + "\"");
    }
    std::size_t pops(std::size_t m) const { return plays(m, "pop_13.mp3"); }
    // The texts handed to the activity to be spoken, in order.
    std::vector<std::string> spoken(std::size_t m = 0) const {
        std::vector<std::string> out;
        const std::string call = "activity PlayTextToSpeech \"";
        for (const std::string& line : since(m)) {
            const std::string_view rest = untimed(line);
            if (rest.substr(0, call.size()) == call)
                out.emplace_back(rest.substr(call.size(), rest.size() - call.size() - 1));
        }
        return out;
    }

    static std::string_view untimed(std::string_view line) { return line.substr(line.find(' ') + 1); }

    std::unique_ptr<host::Host> host_;
};

}  // namespace level3test
