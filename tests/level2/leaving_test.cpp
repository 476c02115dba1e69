// A tool whose step is over is never taken up again while it leaves: each step
// end locks picking until its tool is gone, and the used pad answers no more.
// A touch on the leaving item picks nothing, and the level plays on to its end
// as it would have without it.
#include <functional>

#include "level2_support.h"
#include "overlays/setting_penal.h"

using engine::Vec2;
using namespace level2test;

namespace {

using Level = L2_Nail_Injury;

struct Stray {
    const char* what;
    const char* section;
    const char* goal;  // the line of that section whose frame ends the step (its lift)
    int frames;        // from the frame after that line to the touch
    std::function<Vec2(const Level&)> where;
};

Vec2 toolAt(const engine::Picture* tool) { return tool->getPosition(); }
// A zoom picture's point as a level point, where a touch has to land on it.
Vec2 zoomAt(const Level& l, const engine::Node* n) {
    return l.convertToNodeSpace(l.zoomLayer->convertToWorldSpace(n->getPosition()));
}

const Stray kStrays[] = {
    // The spray slides out 2.3 s after its last mark.
    {"the spray", "# Main step 2", "up 444 165", 140, [](const Level& l) { return toolAt(l.mainTool[2]); }},
    // The cream tube slides out 1.1 s after its sixth spot.
    {"the main cream tube", "# Main step 6", "up 647 428", 77, [](const Level& l) { return toolAt(l.mainTool[6]); }},
    // The bottle waits over the pad, then slides out and shrinks; parked over
    // the pad, it was taken in the pad's place from then on.
    {"the bottle on the pad", "# Zoom step 4", "up 520 251", 2, [](const Level&) { return Vec2{520, 241}; }},
    // The used pad goes off to the right.
    {"the used pad", "# Zoom step 4", "up 391 500", 6, [](const Level& l) { return zoomAt(l, l.cottonPad); }},
    // The zoom cream tube slides out 1.3 s after its dab.
    {"the zoom cream tube", "# Zoom step 5", "up 464 593", 89, [](const Level& l) { return toolAt(l.zoomTool[5]); }},
};

}  // namespace

class Leaving : public Level2Test {};

TEST_F(Leaving, AnItemWhoseStepIsOverIsNotTakenUpAgain) {
    play(playthrough());
    const std::vector<std::string> texts = spoken();

    for (const Stray& s : kStrays) {
        const std::size_t header = leveltest::sectionStart(playthrough(), s.section);
        const std::size_t goal = playthrough().find(std::string("\n") + s.goal + "\n", header);
        ASSERT_NE(goal, std::string::npos) << s.what;
        const std::size_t cut = goal + std::string(s.goal).size() + 2;
        const auto touch = [&](Level& l) {
            const Vec2 p = s.where(l);
            EXPECT_LT(p.x, 1024) << "on the screen";
            return "tap " + at(p) + "\n";
        };
        expectAStrayTouchTakesNothing(s.what, playthrough().substr(0, cut) + "frames " + std::to_string(s.frames) + "\n",
                                      touch, playthrough().substr(cut), texts);
    }
}
