#pragma once
// Level 1 through the host: start it as `--level 1` does, reach any step by
// playing the project's playthrough up to that step's section, and read what
// the run recorded.
#include "common/level_support.h"
#include "levels/level1/NailFungalInfection.h"

namespace level1test {

using leveltest::at;

inline std::string readPlaythrough() { return leveltest::readPlaythrough(1); }

inline const std::string& playthrough() {
    static const std::string text = readPlaythrough();
    return text;
}

// The playthrough up to the section whose comment starts with `header` (say
// "# z7, dropper"), plus that section's first `wait`; the rest goes to `rest`.
inline std::string reach(std::string_view header, std::string* rest = nullptr) {
    return leveltest::throughFirstWait(playthrough(), header, rest);
}

class Level1Test : public leveltest::LevelTest<NailFungalInfection, 1> {
protected:
    std::size_t pops(std::size_t m) const { return sounds(m, "pop_13.mp3"); }
};

}  // namespace level1test
