// Every level carries the overlays where its build puts them, and can be entered
// from the level select and left again through the exit popup.
#include "OverlayFixture.h"

#include "levels/levels.h"

namespace {

// What differs from level to level: the z order of the settings panel and whether a hint exists.
// The particle layer's z is 100 in every level, so the test states it directly.
struct LevelOverlays {
    int level;
    int panelZ;
    bool hasHint;
};

constexpr LevelOverlays kLevels[] = {
    {1, 100, true}, {2, 100, false}, {3, 100, false}, {4, 150, true}, {5, 500, true}, {6, 100, true},
};

// Cuts each trace line after its first space, so "1.5 sound stopall" becomes "sound stopall". A
// line without a space stays whole, because npos + 1 wraps to 0.
std::vector<std::string> texts(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) out.push_back(line.substr(line.find(' ') + 1));
    return out;
}

}  // namespace

TEST(PlaceholderLevels, CarryTheOverlaysAndAreLeftThroughTheExitPopup) {
    for (const LevelOverlays& l : kLevels) {
        SCOPED_TRACE(l.level);
        ASSERT_TRUE(isLevelBuilt(l.level));
        host::Options options;
        options.level = l.level;
        host::Host host(options);
        ASSERT_TRUE(host.start()) << host.error();
        // One frame is played before the scene is fetched and searched for its overlays.
        ASSERT_EQ(host.run("frames 1\n"), 0) << host.error();

        engine::Node* scene = engine::Director::get().getRunningScene();
        const setting_penal* panel = findNode<setting_penal>(scene);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getLocalZOrder(), l.panelZ);
        const Particle* particles = findNode<Particle>(scene);
        ASSERT_NE(particles, nullptr);
        EXPECT_EQ(particles->getLocalZOrder(), 100);
        const Hint* hint = findNode<Hint>(scene);
        EXPECT_EQ(hint != nullptr, l.hasHint);
        if (hint) {
            EXPECT_EQ(hint->getLocalZOrder(), 100);
        }

        // Remembers the trace length so that the lines logged while the level started can be cut
        // off below.
        const std::size_t before = host.traceLines().size();
        // The first tap opens the exit popup after 0.4 s, so the wait of 0.5 s must come before
        // the second tap, which leaves the level. The last wait covers the 0.5 s fade.
        ASSERT_EQ(host.run("tap 75 699\nwait 0.5\ntap 906 544\nwait 1\n"), 0) << host.error();
        std::vector<std::string> lines = host.traceLines();
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(before));
        std::vector<std::string> flow;
        for (const std::string& text : texts(lines)) {
            // Keeps only the lines about opening the popup and leaving; comparing the whole list
            // then checks their order and that none occurs twice.
            if (text == "store set rectads true" || text == "sound stopall" || text.rfind("fade ", 0) == 0 ||
                text.rfind("scene ", 0) == 0)
                flow.push_back(text);
        }
        EXPECT_EQ(flow, (std::vector<std::string>{"store set rectads true", "sound stopall", "fade 0.5 LevelScreen",
                                                  "scene LevelScreen"}));
        EXPECT_FALSE(host.hasErrorLines()) << host.trace();
    }
}
