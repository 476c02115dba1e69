#pragma once
// Level 3 through the host: start it as `--level 3` does, reach any step by
// playing the project's playthrough up to that step's section, and read what
// the run recorded.
#include "common/level_support.h"
#include "levels/level3/Ostrevane.h"

namespace level3test {

using leveltest::at;

inline const std::string& playthrough() {
    static const std::string text = leveltest::readPlaythrough(3);
    return text;
}

// The playthrough up to the section whose comment starts with `header` (say
// "# Stage 2, step 1"), plus that section's first `wait`: the step is then on
// and its tool rests where the section's first touch expects it.
inline std::string reach(std::string_view header, std::string* rest = nullptr) {
    return leveltest::throughFirstWait(playthrough(), header, rest);
}

// The same section's touches, without its first wait: what the playthrough does in that step.
inline std::string section(std::string_view header) {
    std::string rest;
    if (reach(header, &rest).empty()) return {};
    const std::size_t next = rest.find("\n\n");
    return rest.substr(0, next == std::string::npos ? std::string::npos : next + 1);
}

class Level3Test : public leveltest::LevelTest<Ostrevane, 3> {
protected:
    std::size_t plays(std::size_t m, std::string_view sound) const { return sounds(m, sound); }
    std::size_t pops(std::size_t m) const { return plays(m, "pop_13.mp3"); }
};

}  // namespace level3test
