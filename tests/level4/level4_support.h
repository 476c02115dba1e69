#pragma once
// Level 4 through the host: start it as `--level 4` does, reach any step by
// playing the project's playthrough up to that step's section, and read what
// the run recorded.
#include "common/level_support.h"
#include "levels/level4/HammerToeFootSurgery.h"

namespace level4test {

using leveltest::at;

inline const std::string& playthrough() {
    static const std::string text = leveltest::readPlaythrough(4);
    return text;
}

// The playthrough up to the section whose comment starts with `header` (say
// "# Step 7:"), plus that section's first `wait`: the step is then on and its
// tool rests where the section's first touch expects it.
inline std::string reach(std::string_view header) { return leveltest::throughFirstWait(playthrough(), header); }
inline std::string reachStep(int step) { return reach("# Step " + std::to_string(step) + ":"); }

// The playthrough up to the section of `step`, without its first wait: the
// step before has just been played.
inline std::string before(int step) {
    return leveltest::upToSection(playthrough(), "# Step " + std::to_string(step) + ":");
}

class Level4Test : public leveltest::LevelTest<HammerToeFootSurgery, 4> {
protected:
    // The virtual time of a trace line, in frames.
    static long frameOf(std::string_view line) { return std::lround(leveltest::secondsOf(line) * 60); }
};

}  // namespace level4test
