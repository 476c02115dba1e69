// Level 3's step ends on their own clocks: the placed pictures of the bandage
// steps (when each shows, which sounds it plays, where it ends, how long its
// chain runs) and the lock, slide-out and next start of the other zoom steps.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "level3_support.h"
#include "levels/level3/Places.h"

using namespace level3test;
using engine::Vec2;

class Review : public Level3Test {
protected:
    static int framesOf(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }
    // A section's touches without the waits that may follow them (the last section's).
    static std::string touchesOf(std::string_view header) {
        std::string touches = section(header);
        const std::size_t wait = touches.find("wait ");
        return wait == std::string::npos ? touches : touches.substr(0, wait);
    }
};

// Every placed picture shows 0.5 s after the hit with the band-aid sound; 2 s
// later the ones with a second sound play it and slide off to the right; stage
// 5's first bandage plays none and stays, though its chain still waits out the 2 s.
TEST_F(Review, PlacedPicturesShowSoundAndLeaveOnTheirOwnClock) {
    struct Case {
        const char* section;
        std::function<engine::Picture*(Ostrevane&)> target;
        const char* second;  // nullptr: the picture stays
        Vec2 at;
        Vec2 end;
    };
    const Case cases[] = {
        {"# Stage 1, step 10", [](Ostrevane& l) { return l.stage1.bandagePicture; }, "6.band_aid_out.mp3",
         {622, 246}, {1500, 472}},
        {"# Stage 2, step 3", [](Ostrevane& l) { return l.stage2.whiteBandage; }, "Plaster bandage.mp3",
         {489, 366}, {1500, 362}},
        {"# Stage 3, step 2", [](Ostrevane& l) { return l.stage3.whiteBandage; }, "Plaster bandage.mp3",
         {493, 400}, {1500, 275}},
        {"# Stage 4, step 3", [](Ostrevane& l) { return l.stage4.bandagePicture; }, "6.band_aid_out.mp3",
         {519, 327}, {1500, 343}},
        {"# Stage 5, step 2", [](Ostrevane& l) { return l.stage5.bandagePicture; }, nullptr, {468, 410},
         {468, 410}},
        {"# Stage 5, step 3", [](Ostrevane& l) { return l.stage5.whiteBandage; }, "6.band_aid_out.mp3",
         {499, 330}, {1500, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        start();
        play(reach(c.section));
        Ostrevane& l = level();
        engine::Picture* target = c.target(l);
        const std::size_t m = mark();
        play(touchesOf(c.section));
        EXPECT_EQ(target->getOpacity(), Ostrevane::kDone);

        play("wait 0.4\n");
        EXPECT_FALSE(target->isVisible());
        EXPECT_EQ(plays(m, "5.band_aid_in.mp3"), 0u);
        play("wait 0.2\n");
        EXPECT_TRUE(target->isVisible());
        EXPECT_EQ(plays(m, "5.band_aid_in.mp3"), 1u);

        play("wait 1.8\n");  // 2.4 s after the hit
        EXPECT_GT(target->getNumberOfRunningActions(), 0) << "the chain still waits";
        EXPECT_EQ(target->getPosition(), c.at);
        if (c.second) {
            EXPECT_EQ(plays(m, c.second), 0u);
        }
        play("wait 0.2\n");
        if (c.second) {
            EXPECT_EQ(plays(m, c.second), 1u);
        } else {
            EXPECT_EQ(target->getNumberOfRunningActions(), 0) << "nothing after the wait";
            EXPECT_EQ(plays(m, "6.band_aid_out.mp3") + plays(m, "Plaster bandage.mp3"), 0u);
        }

        play("wait 0.6\n");
        EXPECT_EQ(target->getPosition(), c.end);
    }
}

// Stage 1's bandage takes the cut's bars away with its second sound, not before.
TEST_F(Review, StageOnesBarsGoWithTheBandagesSecondSound) {
    play(reach("# Stage 1, step 10") + touchesOf("# Stage 1, step 10"));
    Ostrevane& l = level();
    const engine::Node* bars[] = {l.stage1.cutBar, l.stage1.smallCutBar, l.stage1.stitchBar};
    play("wait 2.4\n");
    for (const engine::Node* bar : bars) EXPECT_NE(bar->getScale(), 0.0f);
    EXPECT_FALSE(l.toeInjury->isVisible());
    play("wait 0.2\n");
    for (const engine::Node* bar : bars) EXPECT_EQ(bar->getScale(), 0.0f);
}

// The usual end of the zoom steps, each on its own clock: picking stays locked
// for the step's lock time, the tool is parked once its slide-out is over, and
// the next tool starts on the step's own delay.
TEST_F(Review, ZoomStepsLockSlideOutAndStartTheNextToolOnTheirOwnTimes) {
    struct Case {
        const char* section;
        int stage, tool;
        double lock, parked, next;  // seconds after the hit
    };
    const Case cases[] = {
        {"# Stage 1, step 1", 1, 1, 3.2, 3.2, 3.2}, {"# Stage 1, step 2", 1, 2, 3.2, 3.2, 3.2},
        {"# Stage 1, step 3", 1, 3, 3.0, 3.0, 3.0}, {"# Stage 1, step 4", 1, 4, 3.2, 3.2, 3.2},
        {"# Stage 1, step 5", 1, 5, 2.0, 2.0, 2.0}, {"# Stage 1, step 6", 1, 6, 1.0, 1.0, 1.0},
        {"# Stage 1, step 9", 1, 9, 3.2, 3.2, 3.2}, {"# Stage 2, step 1", 2, 1, 1.8, 1.8, 1.8},
        {"# Stage 2, step 2", 2, 2, 3.3, 1.8, 3.8}, {"# Stage 3, step 1", 3, 1, 2.8, 2.8, 2.8},
        {"# Stage 4, step 1", 4, 1, 2.8, 2.8, 2.8}, {"# Stage 4, step 2", 4, 2, 3.8, 3.8, 3.8},
        {"# Stage 5, step 1", 5, 1, 1.8, 1.8, 1.8}, {"# Stage 5, step 2", 5, 2, 2.5, 1.0, 1.0},
    };
    constexpr int kSlack = 2;  // frames either side of each moment
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        start();
        play(reach(c.section) + touchesOf(c.section));
        Ostrevane& l = level();
        ASSERT_FALSE(l.isToolHeld);
        engine::Picture* tool = l.zoomTool[c.stage][c.tool];
        const Vec2 parking{1500, level3::kTools[c.stage][c.tool].rest.y};

        struct Moment {
            double at;
            std::function<void(bool after)> check;
        };
        std::vector<Moment> moments = {
            {c.lock, [&](bool after) { EXPECT_EQ(l.bgPicture->getNumberOfRunningActions() == 0, after) << "lock"; }},
            {c.parked, [&](bool after) { EXPECT_EQ(tool->getPosition() == parking, after) << "parked"; }},
            {c.next, [&](bool after) { EXPECT_EQ(l.zoomToolNo[c.stage], c.tool + (after ? 1 : 0)) << "next"; }},
        };
        std::vector<int> samples;
        for (const Moment& moment : moments)
            for (int side : {-kSlack, kSlack}) samples.push_back(framesOf(moment.at) + side);
        std::sort(samples.begin(), samples.end());
        samples.erase(std::unique(samples.begin(), samples.end()), samples.end());
        int now = 0;
        for (int sample : samples) {
            play("frames " + std::to_string(sample - now) + "\n");
            now = sample;
            for (const Moment& moment : moments) {
                const int off = sample - framesOf(moment.at);
                if (off != -kSlack && off != kSlack) continue;
                SCOPED_TRACE(std::to_string(moment.at) + (off > 0 ? " s, after" : " s, before"));
                moment.check(off > 0);
            }
        }
    }
}
