// A tool whose step is over is never taken up again, neither while it waits for
// its step's last effect nor while it slides out: a stray touch on it right
// after the goal picks nothing, and the level plays on to its end as it would
// have without the touch.
#include "level1_support.h"
#include "overlays/setting_penal.h"

using namespace level1test;

namespace {

struct Stray {
    const char* what;
    const char* next;   // the section after the step whose goal the touch follows; none: the level's last
    const char* touch;  // played right after that step's last line
};

// Timed from the frame after the goal (the step's last line is its lift).
const Stray kStrays[] = {
    // The cotton of z3 waits 0.2 s where it rubbed before it slides out.
    {"z3's cotton", "# z4:", "frames 5\ntap 577 364\n"},
    // The tube of z13 waits idle while the spot fills (0.3 s); picked then, its
    // put-back parked it over the cotton of z14.
    {"z13's tube, while its spot fills", "# z14:", "frames 10\ntap 601 429\n"},
    // The dropper of main step 5 while its drop falls: dragged onto the spot again,
    // it dropped twice and brought the fungal cream twice.
    {"main dropper, while its drop falls", "# Main step 6", "frames 17\ndown 606 580\nmove 600 557\nup 600 557\n"},
    // The same dropper on its way out: put back in the tray, over the cream's point.
    {"main dropper, while it slides out", "# Main step 6", "frames 70\ntap 906 394\n"},
    // The fungal cream waits 0.5 s where it dabbed before it slides out.
    {"fungal cream", nullptr, "frames 11\ntap 514 381\n"},
};

}  // namespace

class Leaving : public Level1Test {};

TEST_F(Leaving, AToolWhoseStepIsOverIsNotTakenUpAgain) {
    play(playthrough());
    const std::vector<std::string> texts = spoken();

    for (const Stray& s : kStrays) {
        std::string before, after;
        if (s.next) {
            before = leveltest::upToSection(playthrough(), s.next, &after);
        } else {
            const std::size_t popupWait = playthrough().rfind("wait");  // the last step's own lines end before it
            before = playthrough().substr(0, popupWait);
            after = playthrough().substr(popupWait);
        }
        expectAStrayTouchTakesNothing(s.what, before, [&](NailFungalInfection&) { return s.touch; }, after, texts);
    }
}
