#pragma once
// Level 5 through the host: start it as `--level 5` does, reach any step by
// playing the project's playthrough up to that step's section, and read what
// the run recorded.
#include "common/level_support.h"
#include "levels/level5/Fibular_Fracture.h"

namespace level5test {

inline std::string readPlaythrough() { return leveltest::readPlaythrough(5); }

inline const std::string& playthrough() {
    static const std::string text = readPlaythrough();
    return text;
}

// The playthrough up to the section whose comment starts with `header` (say
// "# Step 7,"): that step is then on and its tool rests where the section's
// first touch expects it. The rest from that point is returned in `rest`.
inline std::string reach(std::string_view header, std::string* rest = nullptr) {
    return leveltest::upToSection(playthrough(), header, rest);
}

// A point as script coordinates.
inline std::string xy(engine::Vec2 p) { return leveltest::at(p); }

class Level5Test : public leveltest::LevelTest<Fibular_Fracture, 5> {
protected:
    void reachStep(std::string_view header) { play(reach(header)); }

    std::size_t picks(std::size_t m) const { return sounds(m, "tool_pick_up.mp3"); }
    // Virtual seconds of the first line since m that starts with `start`, or -1.
    double timeOf(std::size_t m, std::string_view start) const {
        return leveltest::firstTime(host_->traceLines(), m, start);
    }
    double now() const { return host_->clockFrames() / 60.0; }
};

}  // namespace level5test
