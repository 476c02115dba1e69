#pragma once
// Level 2 through the host: start it as `--level 2` does, reach any step by
// playing the project's playthrough up to that step's section, and read what
// the run recorded.
#include "common/level_support.h"
#include "levels/level2/L2_Nail_Injury.h"

namespace level2test {

using leveltest::at;

inline std::string readPlaythrough() { return leveltest::readPlaythrough(2); }

inline const std::string& playthrough() {
    static const std::string text = readPlaythrough();
    return text;
}

// The playthrough up to the section whose comment starts with `header` (say
// "# Zoom step 7:"), plus that section's first `wait`; the rest goes to `rest`.
inline std::string reach(std::string_view header, std::string* rest = nullptr) {
    return leveltest::throughFirstWait(playthrough(), header, rest);
}

class Level2Test : public leveltest::LevelTest<L2_Nail_Injury, 2> {
protected:
    std::size_t pops(std::size_t m) const { return sounds(m, "pop_13.mp3"); }
};

}  // namespace level2test
