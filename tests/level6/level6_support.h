#pragma once
// Level 6 through the host: start it as `--level 6` does, reach any step by
// playing the project's playthrough up to that step's section, and read what
// the run recorded.
#include "common/level_support.h"
#include "levels/level6/FootTendonRepair.h"

namespace level6test {

using leveltest::at;

inline const std::string& playthrough() {
    static const std::string text = leveltest::readPlaythrough(6);
    return text;
}

// The playthrough up to the section whose comment starts with `header` (say
// "# Step 14,"), plus that section's first `wait`; the rest goes to `rest`.
inline std::string reach(std::string_view header, std::string* rest = nullptr) {
    return leveltest::throughFirstWait(playthrough(), header, rest);
}

// The step's section from its first touch to the next section (without the
// wait that `reach` already played).
inline std::string sectionAfterReach(std::string_view header) {
    std::string rest;
    reach(header, &rest);
    const std::size_t next = rest.find("\n# ");
    return rest.substr(0, next == std::string::npos ? rest.size() : next + 1);
}

class Level6Test : public leveltest::LevelTest<FootTendonRepair, 6> {
protected:
    // The time stamp of the first line since m that starts with `start`, or -1.
    double timeOf(std::size_t m, std::string_view start) const {
        return leveltest::firstTime(host_->traceLines(), m, start);
    }
    double now() const { return static_cast<double>(host_->clockFrames()) / 60.0; }
};

}  // namespace level6test
