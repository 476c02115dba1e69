// The exit popup over each treatment level, played through the host: a touch
// pressed on the popup is the popup's to its end, whatever lies under it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/globals.h"
#include "engine/engine.h"
#include "host/host.h"

namespace {

class ExitPopupOverLevel : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        host::Options options;
        options.level = GetParam();
        host_ = std::make_unique<host::Host>(options);
        ASSERT_TRUE(host_->start()) << host_->error();
    }
    void play(std::string_view script) { ASSERT_EQ(host_->run(script, "test"), 0) << host_->error(); }
    std::size_t mark() const { return host_->traceLines().size(); }
    // Lines since m, without their time stamps, whose text starts with `start`.
    std::size_t countStarting(std::size_t m, std::string_view start) const {
        const auto lines = host_->traceLines();
        std::size_t n = 0;
        for (std::size_t i = m; i < lines.size(); ++i) {
            const std::string_view text = std::string_view(lines[i]).substr(lines[i].find(' ') + 1);
            n += text.substr(0, start.size()) == start;
        }
        return n;
    }
    // The levels' own touch-end log lines (level 1 writes none).
    std::size_t touchEndLogs(std::size_t m) const {
        return countStarting(m, "log \"Vec2(POSX") + countStarting(m, "log \"Pos_Tool7_Steach");
    }

    std::unique_ptr<host::Host> host_;
};

// No is pressed with the level's first tool in place, and the finger goes on
// across the level as a drag would: the level takes nothing, moves nothing and
// counts no touch end; the next touch is the level's again.
TEST_P(ExitPopupOverLevel, TheNoThatClosesThePopupIsNotAlsoATouchOfTheLevel) {
    play("wait 3\nkey back\n");
    ASSERT_TRUE(isExitShow);
    const std::size_t m = mark();
    play("down 906 394\nmove 800 400\nmove 600 450\nmove 559 532\nup 559 532\nwait 1\n");
    EXPECT_FALSE(isExitShow);
    EXPECT_EQ(countStarting(m, "sound play"), 0u);
    EXPECT_EQ(touchEndLogs(m), 0u);

    const std::size_t next = mark();
    play("tap 20 20\n");
    if (GetParam() != 1) EXPECT_EQ(touchEndLogs(next), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ExitPopupOverLevel, ::testing::Range(1, 7),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
