#pragma once
// Helpers of the shell's game tests: start the host, play a script, read the trace
// by frames, and reach the layer of the running screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/engine.h"
#include "host/host.h"

namespace shell {

// A started host; fails the test when start-up or the script does not run.
inline std::unique_ptr<host::Host> play(std::string_view script, host::Options options = {}) {
    auto h = std::make_unique<host::Host>(std::move(options));
    EXPECT_TRUE(h->start()) << h->error();
    EXPECT_EQ(h->run(script, "test"), 0) << h->error();
    return h;
}

inline void more(host::Host& h, std::string_view script) { EXPECT_EQ(h.run(script, "test"), 0) << h.error(); }

// "5.800 scene MainScreen" -> 348
inline std::int64_t frameOf(const std::string& line) {
    return std::llround(std::stod(line.substr(0, line.find(' '))) * 60.0);
}
// "5.800 scene MainScreen" -> "scene MainScreen"
inline std::string withoutTime(const std::string& line) { return line.substr(line.find(' ') + 1); }

inline std::vector<std::string> untimed(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(withoutTime(l));
    return out;
}

// Lines of one kind whose text (without the time) contains `part`.
inline std::vector<std::string> linesWith(const host::Host& h, std::string_view kind, std::string_view part) {
    std::vector<std::string> out;
    for (const auto& l : h.linesOf(kind))
        if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
}

// The frame of the first line of `kind` that contains `part`, or -1.
inline std::int64_t firstFrame(const host::Host& h, std::string_view kind, std::string_view part) {
    const auto lines = linesWith(h, kind, part);
    return lines.empty() ? -1 : frameOf(lines.front());
}

// The running screen's layer as T, or null.
template <class T>
T* runningLayer() {
    engine::Scene* scene = engine::Director::get().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(scene->getChildren().front());
}

// A store file in a folder of its own, removed with the object.
class TempStore {
public:
    TempStore() {
        static int made = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("qm-shell-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~TempStore() { std::filesystem::remove_all(dir_); }
    std::string path() const { return (dir_ / "store").string(); }

private:
    std::filesystem::path dir_;
};

// Reaching the screens from start-up: the splash hands over at 5.8 s, the title's
// play button opens the level select 0.6 s after a tap.
inline constexpr std::string_view kToTitle = "wait 6\n";
inline constexpr std::string_view kToLevelSelect = "wait 6\ntap 535 174\nwait 1\n";

}  // namespace shell
