// The hint overlay and the particle layer, driven on the host's virtual clock.
#include "OverlayFixture.h"

using engine::Vec2;

// The helpers read the overlay's two pictures directly, so a test can compare exact positions,
// scales and running action counts after a known number of frames. The clock runs 60 frames to the
// second, which is how the frame counts below match the delays.
class HintTest : public OverlayTest {
protected:
    engine::Picture* ring() const { return level->hintOverlay->getRingPicture(); }
    engine::Picture* hand() const { return level->hintOverlay->getHandPicture(); }
};

// The waits add up to 2.5 s, well past the 1 s delay, so a show that outlived its hide would have
// moved the pictures by the time they are checked.
TEST_F(HintTest, AHideBeforeTheDelayMeansTheHintIsNeverShown) {
    level->hintOverlay->ShowRoundHint(1.0f, {300, 400});
    level->hintOverlay->pressHint(1.0f, {600, 200});
    play("wait 0.5\n");
    level->hintOverlay->HideRoundHint();
    level->hintOverlay->HideHandHint();
    play("wait 2\n");
    EXPECT_EQ(ring()->getPosition(), Hint::kParkingPoint);
    EXPECT_EQ(hand()->getPosition(), Hint::kParkingPoint);
    // No running action means the waiting show itself was dropped, not just that its picture is
    // out of sight.
    EXPECT_EQ(ring()->getNumberOfRunningActions(), 0);
    EXPECT_EQ(hand()->getNumberOfRunningActions(), 0);
}

TEST_F(HintTest, RingPulsesAtItsPlaceAndAHideMidPulseKeepsTheScale) {
    level->hintOverlay->ShowRoundHint(0.0f, {300, 400});
    play("frames 1\n");
    EXPECT_EQ(ring()->getPosition(), Vec2(300, 400));
    play("frames 18\n");  // one scale-up of 0.3 s done
    EXPECT_EQ(ring()->getScale(), 0.5f);
    // Nine frames are half of the next 0.3 s step, so the hide lands between the two end scales,
    // 0.4 and 0.5.
    play("frames 9\n");
    const float midPulse = ring()->getScale();
    EXPECT_GT(midPulse, 0.4f);
    EXPECT_LT(midPulse, 0.5f);

    level->hintOverlay->HideRoundHint();
    play("frames 5\n");
    EXPECT_EQ(ring()->getPosition(), Hint::kParkingPoint);
    EXPECT_EQ(ring()->getScale(), midPulse);
    // Hiding a parked hint changes nothing.
    level->hintOverlay->HideRoundHint();
    EXPECT_EQ(ring()->getPosition(), Hint::kParkingPoint);
    EXPECT_EQ(ring()->getScale(), midPulse);
}

TEST_F(HintTest, OneWayJumpsBackOnArrivalAndTwoWayGlidesBack) {
    struct Case {
        const char* name;
        bool twoWay;
        Vec2 atTwoSeconds;
    };
    const Vec2 from{100, 100}, to{300, 500}, halfway{200, 300};
    // The one-way jump back lands in the very frame the glide arrives, so the
    // hand is never seen resting at `to`.
    const Case cases[] = {{"one way", false, from}, {"two way", true, to}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case enters the level anew, because a second show without a hide would run beside
        // the first and both would move the hand.
        enterTestLevel();
        if (c.twoWay)
            level->hintOverlay->TwoWayHint(0.5f, from, to);
        else
            level->hintOverlay->OneWayHint(0.5f, from, to);
        play("frames 30\n");
        EXPECT_EQ(hand()->getPosition(), Hint::kParkingPoint);  // still in its delay
        // One frame brings the hand to its start and 60 more carry it halfway through a 2 s glide:
        // from (100, 100) to (300, 500), that is (200, 300).
        play("frames 61\n");
        EXPECT_EQ(hand()->getPosition(), halfway);
        play("wait 1\n");
        EXPECT_EQ(hand()->getPosition(), c.atTwoSeconds);
        play("wait 1\n");
        EXPECT_EQ(hand()->getPosition(), halfway);  // the second glide out, or the glide back
    }
}

TEST_F(HintTest, TwoShowsWithoutAHideRunSideBySideAndOneHideStopsBoth) {
    level->hintOverlay->pressHint(0.0f, {200, 200});
    level->hintOverlay->pressHint(0.2f, {600, 600});
    play("wait 0.5\n");
    EXPECT_EQ(hand()->getNumberOfRunningActions(), 2);
    // Both shows place the same hand, so the one whose delay ends last, 0.2 s against 0, decides
    // where it is.
    EXPECT_EQ(hand()->getPosition(), Vec2(600, 600));
    level->hintOverlay->HideHandHint();
    play("wait 1\n");
    EXPECT_EQ(hand()->getNumberOfRunningActions(), 0);
    EXPECT_EQ(hand()->getPosition(), Hint::kParkingPoint);
}

TEST_F(HintTest, AHintTakesNoTouchFromTheLevel) {
    level->hintOverlay->ShowRoundHint(0.0f, {400, 300});
    level->hintOverlay->pressHint(0.0f, {400, 300});
    const auto m = mark();
    // The two frames let both undelayed hints appear at the tapped point first; otherwise the tap
    // would meet only parked pictures.
    play("frames 2\ntap 400 300\n");
    EXPECT_EQ(countOf(m, "log \"level began 400 300\""), 1u);
}

class ParticleTest : public OverlayTest {};

// The delay counts from the first request: 1 s gives frame first + 60. A restart by the second
// request, 0.1 s later, would give first + 66. Only the place is replaced.
TEST_F(ParticleTest, RequestsOfOneKindWhileOneWaitsMakeOneBurstAtTheLatestPlace) {
    const auto m = mark();
    const auto first = now();
    level->particleLayer->showParticle({100, 200}, false, 1.0f);
    play("wait 0.1\n");
    level->particleLayer->showParticle({300, 400}, false, 1.0f);
    play("wait 2\n");
    EXPECT_EQ(framesOf(m, "particle \"fruit.plist\" 300 400"), (std::vector<std::int64_t>{first + 60}));
    // Counting by the bare prefix also rules out a second burst at the first place, (100, 200).
    EXPECT_EQ(since(m, "particle").size(), 1u);
    EXPECT_TRUE(since(m, "sound").empty());

    // Once it has burst, a new request schedules anew.
    const auto again = mark();
    level->particleLayer->showParticle({10, 20}, false, 0.5f);
    play("wait 1\n");
    EXPECT_EQ(since(again, "particle").size(), 1u);
}

// The undelayed request bursts on the next frame, the other after 0.5 s, at first + 30. That later
// one was asked for at (100, 100) but appears at (700, 500), since the second request overwrote
// the common place.
TEST_F(ParticleTest, TheTwoKindsWaitApartButShareThePlace) {
    const auto m = mark();
    const auto first = now();
    level->particleLayer->showParticle({100, 100}, true, 0.5f);
    level->particleLayer->showParticle({700, 500}, false, 0.0f);
    play("wait 1\n");
    EXPECT_EQ(framesOf(m, "particle \"fruit.plist\" 700 500"), (std::vector<std::int64_t>{first + 1}));
    EXPECT_EQ(framesOf(m, "particle \"success (7).plist\" 700 500"), (std::vector<std::int64_t>{first + 30}));
}

TEST_F(ParticleTest, SpentBurstsStayInTheLayerAndTakeNoTouch) {
    for (int i = 0; i < 3; ++i) {
        level->particleLayer->showParticle({400.0f + i, 300}, false, 0.0f);
        play("wait 0.1\n");
    }
    // One second outlasts the 0.5 s duration of the last burst, so all three have stopped emitting
    // but are still children of the layer.
    play("wait 1\n");
    ASSERT_EQ(level->particleLayer->getChildren().size(), 3u);
    for (engine::Node* child : level->particleLayer->getChildren()) {
        auto* system = dynamic_cast<engine::ParticleSystem*>(child);
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getDuration(), 0.5f);
        EXPECT_FALSE(system->isActive());
    }
    const auto m = mark();
    play("tap 401 300\n");
    EXPECT_EQ(countOf(m, "log \"level began 401 300\""), 1u);
}
