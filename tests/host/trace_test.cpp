// Trace format: time stamps, quoting, and the line of every event kind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/trace.h"

namespace {

using host::TraceRecorder;
using ::testing::ElementsAre;

TEST(TraceFormat, ClockHasExactlyThreeDecimals) {
    struct Case {
        std::int64_t frames;
        const char* text;
    };
    const Case cases[] = {
        {0, "0.000"}, {1, "0.017"}, {2, "0.033"}, {30, "0.500"}, {59, "0.983"}, {60, "1.000"},
        {348, "5.800"}, {348 + 420, "12.800"}, {7200, "120.000"}, {216000001, "3600000.017"},
    };
    for (const auto& c : cases) EXPECT_EQ(host::formatClock(c.frames), c.text) << c.frames;
}

TEST(TraceFormat, TextsAreQuotedWithEscapes) {
    EXPECT_EQ(host::quote(""), R"("")");
    EXPECT_EQ(host::quote("Select A Level"), R"("Select A Level")");
    EXPECT_EQ(host::quote(R"(say "hi")"), R"("say \"hi\"")");
    EXPECT_EQ(host::quote(R"(C:\dir)"), R"("C:\\dir")");
    EXPECT_EQ(host::quote("success (7).plist"), R"("success (7).plist")");
    // A line break inside a text must not split the event over two lines.
    EXPECT_EQ(host::quote("a\nb\tc\x01"), R"("a\nb\tc\x01")");
    EXPECT_EQ(host::quote("caf\xc3\xa9"), "\"caf\xc3\xa9\"");  // UTF-8 passes through
}

// How messages show a word the user gave: never a raw control byte, never more
// than a line's worth, never half a character.
TEST(TraceFormat, WordsInMessagesAreEscapedAndCut) {
    const std::string forty(40, 'a');
    EXPECT_EQ(host::quoteWord("wiat"), "'wiat'");
    EXPECT_EQ(host::quoteWord("\x1b[2J\r\n"), R"('\x1b[2J\r\n')");
    EXPECT_EQ(host::quoteWord(forty), "'" + forty + "'");
    EXPECT_EQ(host::quoteWord(forty + "b"), "'" + forty + "...'");
    // A two-byte character across the cut goes whole to the cut-off part.
    EXPECT_EQ(host::quoteWord(std::string(39, 'a') + "\xc3\xa9z"), "'" + std::string(39, 'a') + "...'");
    EXPECT_EQ(host::printable("say \"x\"\t\\"), "say \"x\"\\t\\") << "quotes stay as they are";
}

// A message must show why a word is wrong even when what is wrong cannot be seen.
TEST(TraceFormat, MessagesShowInvisibleCharactersEscaped) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"wait\xc2\xa0" "6", "wait\\u00a06"},         // no-break space
        {"wa\xe2\x80\x8bit", "wa\\u200bit"},          // zero-width space
        {"\xef\xbb\xbfwait", "\\ufeffwait"},          // byte-order mark
        {"\xe2\x80\xaewait", "\\u202ewait"},          // right-to-left override
        {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},  // visible characters pass
        {"\xc2", "\xc2"},                              // a cut sequence passes as it is
    };
    for (const auto& c : cases) EXPECT_EQ(host::printable(c.text), c.shown) << c.shown;
    EXPECT_EQ(host::quoteWord("wait\xc2\xa0" "6"), "'wait\\u00a06'");
    EXPECT_EQ(host::quote("a\xc2\xa0" "b"), "\"a\xc2\xa0" "b\"") << "the game's texts in the trace are left as they are";
}

TEST(TraceFormat, NumbersArePrintedAsShortestG) {
    EXPECT_EQ(host::formatNumber(1.0), "1");
    EXPECT_EQ(host::formatNumber(0.9f), "0.9");
    EXPECT_EQ(host::formatNumber(0.5), "0.5");
    EXPECT_EQ(host::formatNumber(-2.25), "-2.25");
    EXPECT_EQ(host::formatNumber(1e6), "1e+06");
}

TEST(TraceRecorderTest, EveryEventKindHasItsLine) {
    TraceRecorder t;
    engine::Observer& o = t;
    t.setClock(348);
    o.sceneRunning("MainScreen");
    o.fadeStarted(0.5, "LevelScreen");
    o.activityCalled("showMore", nullptr);
    o.activityCalled("PlayTextToSpeech", R"(say "x")");
    o.soundPlayed("button_press.mp3", 3, false);
    o.soundPlayed("NFI_Water.mp3", 4, true);
    o.soundStopped(4);
    o.soundStoppedAll();
    o.soundPausedAll();
    o.soundResumedAll();
    o.musicPaused();
    o.musicResumed();
    o.musicStopped();
    o.particleCreated("bellNotes.plist", {535.5f, 174});
    o.storeBoolSet("rectads", false);
    o.storeFloatSet("scaleRate", 0.9f);
    o.storeFlushed();
    o.debugLog("Name ->  Tag-> -1 Scale->1.000000");
    o.androidLog(3, "main", "quenmorrow_main");
    o.loopStopped();
    o.loopStarted();
    o.appEnded();
    o.error(R"(missing picture "x.png")");
    EXPECT_THAT(t.lines(), ElementsAre(
        "5.800 scene MainScreen",
        "5.800 fade 0.5 LevelScreen",
        "5.800 activity showMore",
        R"(5.800 activity PlayTextToSpeech "say \"x\"")",
        R"(5.800 sound play "button_press.mp3" id=3)",
        R"(5.800 sound play "NFI_Water.mp3" id=4 loop)",
        "5.800 sound stop id=4",
        "5.800 sound stopall",
        "5.800 sound pauseall",
        "5.800 sound resumeall",
        "5.800 music pause",
        "5.800 music resume",
        "5.800 music stop",
        R"(5.800 particle "bellNotes.plist" 535.5 174)",
        "5.800 store set rectads false",
        "5.800 store set scaleRate 0.9",
        "5.800 store flush",
        R"(5.800 log "Name ->  Tag-> -1 Scale->1.000000")",
        R"(5.800 android 3 main "quenmorrow_main")",
        "5.800 loop stop",
        "5.800 loop start",
        "5.800 app end",
        R"(5.800 error missing picture "x.png")"));
    EXPECT_TRUE(t.hasErrors());
    EXPECT_TRUE(t.sceneChanged);
}

TEST(TraceRecorderTest, LinesOfAKindSkipTheDumpsNodeLines) {
    TraceRecorder t;
    t.sceneRunning("StartScreen");
    t.setClock(348);
    t.event("dump");
    t.rawLine("  Scene tag=-1");
    t.rawLine("    scene tag=100");  // a node line whose words look like a kind
    t.sceneRunning("MainScreen");
    EXPECT_FALSE(t.hasErrors());
    EXPECT_THAT(t.linesOf("scene"), ElementsAre("0.000 scene StartScreen", "5.800 scene MainScreen"));
    EXPECT_THAT(t.linesOf("dump"), ElementsAre("5.800 dump"));
    EXPECT_EQ(t.lines().size(), 5u);
    EXPECT_EQ(host::kindOf("  Scene tag=-1"), "");
}

}  // namespace
