// Level 1 frame by frame through its playthrough: each step's text and the
// arrival of its tool at rest, timed from the end of the step before, the moves
// on which each step lets its item go (so that no rubbing or filling step ends a
// hit short), and the completion popup after the last step.
#include <gmock/gmock.h>

#include <map>

#include "common/one_frame_each.h"
#include "level1_support.h"
#include "levels/level1/Places.h"

using namespace level1test;
using engine::Picture;

namespace {

long frames(double seconds) { return std::lround(seconds * 60); }
long frameOf(std::string_view line) { return std::lround(leveltest::secondsOf(line) * 60); }

// One section of the playthrough as it was played.
struct Section {
    std::string header;
    long end = -1;            // frame of its last let-go by a move, or of its last tap
    int moves = 0;            // how many moves it has had
    std::vector<int> letGos;  // which of its moves let the held item go
};

}  // namespace

class Timeline : public Level1Test {
protected:
    std::vector<Section> sections_;
    std::map<const Picture*, long> arrived_;  // first frame each tool stood at its rest

    void playFrameByFrame() {
        NailFungalInfection& l = level();
        std::vector<std::pair<const Picture*, engine::Vec2>> tools;
        for (int n = 1; n <= NailFungalInfection::kMainTools; ++n)
            tools.emplace_back(l.mainTool[n], level1::kMainRest[n]);
        for (int n = 1; n <= NailFungalInfection::kZoomTools; ++n)
            tools.emplace_back(l.zoomTool[n], level1::kZoomRest[n]);
        for (const leveltest::OneFrame& one : leveltest::oneFrameEach(playthrough())) {
            if (sections_.empty() || sections_.back().header != one.section) {
                sections_.emplace_back();
                sections_.back().header = one.section;
            }
            Section& s = sections_.back();
            const bool held = l.isToolHeld || l.isZoomToolHeld;
            play(one.command + "\n");
            const long frame = static_cast<long>(host_->clockFrames()) - 1;
            if (leveltest::startsWith(one.command, "move ")) {
                ++s.moves;
                if (held && !l.isToolHeld && !l.isZoomToolHeld) {
                    s.letGos.push_back(s.moves);
                    s.end = frame;
                }
            }
            if (leveltest::startsWith(one.line, "tap ") && leveltest::startsWith(one.command, "down ")) s.end = frame;
            for (const auto& [tool, rest] : tools)
                if (!arrived_.count(tool) && tool->getPosition() == rest) arrived_[tool] = frame;
        }
    }
};

// The table walks the playthrough section by section. Each step's text and tool
// are timed from the end of the section before it (its last let-go by a move, or
// its last tap); the first from the build. The let-gos are the moves of the
// section, counted from its first, on which the held item was let go: a step
// that ended a hit short would let go one move early, or take a drop too few.
TEST_F(Timeline, EachStepSpeaksAndBringsItsToolAtItsTimeAndEndsOnItsLastHit) {
    playFrameByFrame();
    ASSERT_TRUE(level().settingPanel->isCompletePopupOpen());

    struct Tool {
        bool zoom;
        int n;  // 0: the step brings no tool
    };
    constexpr Tool kNone{false, 0};
    const auto main = [](int n) { return Tool{false, n}; };
    const auto zoom = [](int n) { return Tool{true, n}; };
    struct Row {
        const char* section;
        const char* text;
        double said;     // seconds after the section before ended
        Tool tool;
        double arrives;  // seconds after the section before ended
        std::vector<int> letGos;
    };
    const Row rows[] = {
        {"# Main step 1", "Wash The Leg", 0.2, main(1), 0.7, {11}},  // ten fills, then a move once all are full
        // The jug's way out (0.5 + 0.2 + 0.5 s), then the towel's wait, slide and fade.
        {"# Main step 2", "Wipe water with the towel", 2.1, main(2), 1.6, {10 * 51}},
        {"# Arrow step", "Click On The Arrow ", 1.2, kNone, 0, {}},
        {"# z1:", "Rub The Ice", 1.0, zoom(1), 1.0, {5 * 128}},  // from the tap
        {"# z2:", "Apply Some Cream", 1.4, zoom(2), 1.9, {3}},
        {"# z3, dropper", "Put A Drop on Cotton", 1.3, zoom(3), 1.3, {1}},
        {"# z3, cotton", "Apply Cotton On Injury", 1.8, kNone, 0, {51}},  // once the drop has fallen
        {"# z4:", "Clean Out the Rashes", 1.6, zoom(4), 2.1, {3 * 128}},
        {"# z5:", "Apply Some Liquid to Remove The Rashes", 2.7, zoom(5), 3.2, {1, 2, 3}},
        {"# z6:", "Take Out The Nail", 1.1, zoom(6), 1.8, {1}},  // once the third drop has fallen
        {"# z7, dropper", "Put A Drop on Cotton", 1.0, zoom(7), 1.7, {1}},
        {"# z7, cotton", "Apply Cotton On Injury", 2.1, kNone, 0, {128}},
        {"# z8:", "Apply Cream On Nail", 1.4, zoom(8), 1.9, {1}},
        {"# z9:", "Set the New Nail", 3.9, zoom(9), 4.6, {1}},  // after the tube's three strokes
        {"# z10:", "Wipe Out the cream", 0.5, zoom(10), 1.2, {128}},
        {"# z11:", "", 0.9, zoom(11), 1.6, {51}},
        {"# z12:", "", 0.9, zoom(12), 1.7, {128}},
        {"# z13:", "Apply Fungal Infection Cream", 0.9, zoom(13), 1.7, {1}},
        {"# z14:", "Rub The Cotton On the Cream", 0.8, zoom(14), 1.6, {128}},
        // The cotton's way out (0.9 s), the close-up's 1.5 s, the tube's wait and slide.
        {"# Main step 3", "Apply Cream On Infection", 3.2, main(3), 3.2, {3}},
        {"# Main step 4", "Apply Injection", 2.5, main(4), 2.5, {1, 2}},  // each set down, then tapped
        {"# Main step 5", "Apply Some Drop", 2.0, main(5), 2.0, {1}},  // from the second tap
        {"# Main step 6", "Use Fungal Infection Cream to remove Fungal Infection", 1.9, main(6), 1.9, {3}},
    };

    std::vector<std::pair<std::string, long>> heard;
    const std::string call = "PlayTextToSpeech \"";
    for (const std::string& line : since(0, "activity"))
        if (const auto pos = line.find(call); pos != std::string::npos)
            heard.emplace_back(line.substr(pos + call.size(), line.size() - pos - call.size() - 1), frameOf(line));
    ASSERT_EQ(heard.size(), std::size(rows));
    ASSERT_EQ(sections_.size(), std::size(rows));

    NailFungalInfection& l = level();
    long before = 0;  // the build
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.section);
        const Section& s = sections_[i];
        ASSERT_TRUE(leveltest::startsWith(s.header, r.section)) << s.header;
        EXPECT_EQ(heard[i].first, r.text);
        EXPECT_EQ(heard[i].second - before, frames(r.said));
        if (r.tool.n != 0) {
            const Picture* tool = r.tool.zoom ? l.zoomTool[r.tool.n] : l.mainTool[r.tool.n];
            ASSERT_TRUE(arrived_.count(tool)) << "the tool never stood at its rest";
            EXPECT_EQ(arrived_.at(tool) - before, frames(r.arrives));
        }
        EXPECT_EQ(s.letGos, r.letGos);
        before = s.end;
    }

    // The popup opens 4.1 s after the third mark of fungal cream, and only then.
    std::vector<long> shown;
    for (const std::string& line : since(0, "activity"))
        if (untimed(line) == "activity showInterstitial") shown.push_back(frameOf(line));
    EXPECT_THAT(shown, ::testing::ElementsAre(before + frames(4.1)));
}
