// What the window's mouse, keys and window events mean to the game, and what
// one tick of live play hands it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include "host/window/input.h"

namespace {

using engine::TouchPhase;
using window::Input;
using window::InputMapper;
using Kind = Input::Kind;

// The helpers fill in just the fields named here. x and y are window pixels with y counted from
// the top, so in a 1024 x 768 window a pixel y becomes design y 767 - y.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
SDL_Event keyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// "-" for no input; else the kind, and for a touch its phase and design point.
std::string describe(const std::optional<Input>& in) {
    if (!in) return "-";
    switch (in->kind) {
    case Kind::Touch: {
        // Indexed by the enum's value, so the names must stay in the order of TouchPhase's values.
        const char* phase[] = {"began", "moved", "ended", "cancelled"};
        // int() cuts off any fraction, so the expected texts hold whole points.
        return std::string(phase[static_cast<int>(in->phase)]) + " " + std::to_string(int(in->at.x)) + "," +
               std::to_string(int(in->at.y));
    }
    case Kind::BackKey: return "back";
    case Kind::Leave: return "leave";
    case Kind::Return: return "return";
    case Kind::Close: return "close";
    }
    return "?";
}

TEST(WindowInput, EventsInOrderAsTheGameSeesThem) {
    // One event and what describe() should say of it. The steps share a single mapper, so each
    // result depends on those before it: a motion gives "moved" only between the left button's
    // press and its release.
    struct Step {
        SDL_Event event;
        const char* means;
    };
    const Step steps[] = {
        {motion(10, 10), "-"},                                                  // no button: no touch
        {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10), "-"},      // only the left button
        {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 535, 594), "began 535,173"},  // y flipped
        {motion(0, 767), "moved 0,0"},
        {motion(1023, 0), "moved 1023,767"},
        {mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 5), "-"},
        {mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 600, 400), "ended 600,367"},
        {motion(20, 20), "-"},
        {mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 600, 400), "-"},      // no touch to end
        {keyEvent(SDL_KEYDOWN, SDLK_ESCAPE), "-"},                              // the back key is its release
        {keyEvent(SDL_KEYUP, SDLK_ESCAPE), "back"},
        {keyEvent(SDL_KEYUP, SDLK_BACKSPACE), "back"},
        {keyEvent(SDL_KEYUP, SDLK_a), "-"},
        {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), "-"},                       // it was not away
        {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), "leave"},
        {windowEvent(SDL_WINDOWEVENT_MINIMIZED), "-"},                          // still away: once only
        {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), "-"},                       // still minimised
        {windowEvent(SDL_WINDOWEVENT_RESTORED), "return"},
        {windowEvent(SDL_WINDOWEVENT_MINIMIZED), "leave"},
        {windowEvent(SDL_WINDOWEVENT_RESTORED), "return"},
        {windowEvent(SDL_WINDOWEVENT_CLOSE), "close"},
    };
    InputMapper mapper({1024, 768});
    int n = 0;
    // Trace of the window events: losing focus gives "leave", and minimising on top of that adds
    // nothing. Focus coming back is not enough while the window is minimised; only the restore
    // gives "return". The press at pixel 594 gives 767 - 594 = 173.
    for (const Step& s : steps) EXPECT_EQ(describe(mapper.map(s.event)), s.means) << "event " << n++;
}

TEST(WindowInput, ATickKeepsTheLastOfTheMovesInARow) {
    InputMapper mapper({1024, 768});
    const Input began{Kind::Touch, TouchPhase::Began, {1, 1}};
    const Input move1{Kind::Touch, TouchPhase::Moved, {2, 2}};
    const Input move2{Kind::Touch, TouchPhase::Moved, {3, 3}};
    const Input back{Kind::BackKey, {}, {}};
    const Input move3{Kind::Touch, TouchPhase::Moved, {4, 4}};
    // The false says the app is not in the background when the tick starts. move2 directly follows
    // move1 and replaces it, but the back key ends that run, so move3 is kept as a move of its own
    // and the order of the rest holds.
    const auto plan = window::planTick({began, move1, move2, back, move3}, false, mapper);
    std::vector<std::string> got;
    for (const Input& in : plan.deliver) got.push_back(describe(in));
    EXPECT_THAT(got, testing::ElementsAre("began 1,1", "moved 3,3", "back", "moved 4,4"));
    // Neither a leave nor a return was among the events, so the tick changes nothing about the
    // app's state.
    EXPECT_FALSE(plan.foregroundFirst);
    EXPECT_FALSE(plan.backgroundAfter);
}

TEST(WindowInput, LeavingCancelsTheTouchAndNothingReachesTheAppWhileAway) {
    InputMapper mapper({1024, 768});
    // Gives the mapper a touch in progress, which the leave below then has to cancel. The result
    // is not needed, only the state it leaves behind: 767 - 667 = 100.
    mapper.map(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 667));  // design (100, 100)
    const Input leave{Kind::Leave, {}, {}}, back{Kind::BackKey, {}, {}}, ret{Kind::Return, {}, {}};
    const Input moved{Kind::Touch, TouchPhase::Moved, {5, 5}};

    // The cancel is the one input to come out, at the touch's last known point (100, 100) and not
    // at the later move's (5, 5). The move and the back key come after the leave and are dropped.
    auto plan = window::planTick({leave, moved, back}, false, mapper);
    ASSERT_EQ(plan.deliver.size(), 1u);
    EXPECT_EQ(describe(plan.deliver[0]), "cancelled 100,100") << "delivered in the frame before the app leaves";
    EXPECT_TRUE(plan.backgroundAfter);
    EXPECT_FALSE(mapper.touching()) << "the button coming up later ends nothing";

    // A touch begun while away is not taken up when the app returns.
    EXPECT_EQ(describe(mapper.map(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50))), "began 50,717");
    // The true says the app is already away. planTick() drops the press and also clears the touch
    // in the mapper, which is why the motion below gives no input even though no release was sent.
    plan = window::planTick({{Kind::Touch, TouchPhase::Began, {50, 717}}}, true, mapper);
    EXPECT_TRUE(plan.deliver.empty());
    EXPECT_FALSE(plan.backgroundAfter) << "already there";
    EXPECT_EQ(describe(mapper.map(motion(60, 60))), "-");

    // Still away at the start of this tick, but the return comes first in the list, so the back
    // key after it counts as input to a running app.
    plan = window::planTick({ret, back}, true, mapper);
    EXPECT_TRUE(plan.foregroundFirst);
    ASSERT_EQ(plan.deliver.size(), 1u) << "input after the return reaches the frame";
    EXPECT_FALSE(plan.backgroundAfter);
}

}  // namespace
