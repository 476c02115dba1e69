// Every screen that exists is built with the project's assets and names no
// picture, sound or particle description that is missing.
#include <gmock/gmock.h>

#include "screens/LevelScreen.h"
#include "shell_support.h"

using ::testing::IsEmpty;
using namespace shell;

TEST(Assets, ShellScreensNameOnlyExistingAssets) {
    // Splash, title (burst and sound of play), level select on both pages, a pick
    // and its sounds, and back to the title through the back button.
    auto h = play(std::string(kToLevelSelect) +
                  "tap 956 699\nwait 0.5\n"
                  "tap 989 368\nwait 2\ntap 35 368\nwait 2\n"
                  "tap 212 368\nwait 1.5");
    EXPECT_THAT(h->linesOf("error"), IsEmpty());
    engine::Director::get().replaceScene(LevelScreen::createScene());
    more(*h, "wait 0.5\ntap 75 699\nwait 1");
    EXPECT_THAT(h->linesOf("error"), IsEmpty());
    EXPECT_EQ(withoutTime(h->linesOf("scene").back()), "scene MainScreen");
}

TEST(Assets, EveryLevelNamesOnlyExistingAssets) {
    for (int n = 1; n <= 6; ++n) {
        host::Options o;
        o.level = n;
        auto h = play("wait 2", o);
        EXPECT_THAT(h->linesOf("error"), IsEmpty()) << "level " << n;
    }
}
