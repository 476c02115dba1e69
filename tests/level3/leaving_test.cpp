// A tool whose step is over is never taken up again while it slides out: each
// step end locks picking until its tool is gone. A touch on the leaving tool
// picks nothing, and the level plays on to its end as it would have without it.
#include "level3_support.h"
#include "overlays/setting_penal.h"

using namespace level3test;

namespace {

// The step ends whose tool slides out after its stroke, and how long after the
// stroke's start the slide-out starts.
struct Cut {
    const char* step;
    const char* next;
    int stage;
    double slideAfter;
};
const Cut kCuts[] = {
    {"# Stage 2, step 1", "# Stage 2, step 2", 2, 1.3},
    {"# Stage 3, step 1", "# Stage 3, step 2", 3, 2.3},
    {"# Stage 4, step 1", "# Stage 4, step 2", 4, 2.3},
    {"# Stage 5, step 1", "# Stage 5, step 2", 5, 1.3},
};

}  // namespace

class Leaving : public Level3Test {};

TEST_F(Leaving, AToolSlidingOutAfterItsStepIsNotTakenUpAgain) {
    play(playthrough());
    const std::vector<std::string> texts = spoken();

    for (const Cut& c : kCuts) {
        // Frames into the slide of 30: the tool is still on the screen at each.
        for (const int into : {3, 9}) {
            std::string after;
            const std::string before = leveltest::upToSection(playthrough(), c.next, &after);
            // The stroke starts on the step's last move, one frame before its lift.
            const std::string wait = "frames " + std::to_string(std::lround(c.slideAfter * 60) + into - 1) + "\n";
            const auto touch = [&](Ostrevane& l) {
                const engine::Vec2 leaving = l.zoomTool[c.stage][1]->getPosition();
                EXPECT_LT(leaving.x, 1024) << "on the screen";
                return "tap " + at(leaving) + "\n";
            };
            expectAStrayTouchTakesNothing(std::string(c.step) + ", frame " + std::to_string(into), before + wait,
                                          touch, after, texts);
        }
    }
}
