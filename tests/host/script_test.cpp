// The script language's parser: what each line means, and what is refused.
#include <gtest/gtest.h>

#include "host/script.h"

namespace {

using host::Command;
using host::parseLine;
using K = Command::Kind;

// A parsed line has three outcomes: a command, an error, or neither. Neither means there is
// nothing to do, so a caller must look at the error before it takes a missing command for a fault.
// A lone "\r" counts as blank, which lets files with CRLF line ends through.
TEST(ScriptParser, BlankLinesAndCommentsAreNoCommands) {
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "\r"}) {
        const auto p = parseLine(line);
        EXPECT_FALSE(p.command) << '"' << line << '"';
        EXPECT_TRUE(p.error.empty()) << '"' << line << '"';
    }
}

// count holds frames for wait and frames, and the number of moves for drag and rub. It stays 0 for
// single touches and taps, and points that a command does not take stay at the origin.
TEST(ScriptParser, EachCommandReadsItsArguments) {
    struct Case {
        const char* line;
        K kind;
        std::int64_t count;
        engine::Vec2 from, to;
    };
    // Times are turned into frames while parsing: 5.8 * 60 = 348, and a drag's default 0.5 s gives
    // 30 moves. Zero is allowed for a wait or a rub, but a drag is raised to one move so that it
    // gets to its end point. Tabs, a leading plus sign, exponents and a trailing "\r" are
    // accepted.
    const Case cases[] = {
        {"wait 5.8", K::Wait, 348, {}, {}},
        {"wait 0", K::Wait, 0, {}, {}},
        {"wait 0.01", K::Wait, 1, {}, {}},      // round(0.6)
        {"wait 0.008", K::Wait, 0, {}, {}},     // round(0.48)
        {"wait 120", K::Wait, 7200, {}, {}},
        {"frames 7", K::Frames, 7, {}, {}},
        {"down 1 2", K::Down, 0, {1, 2}, {}},
        {"move -3.5 1e3", K::Move, 0, {-3.5f, 1000}, {}},
        {"up 0 768", K::Up, 0, {0, 768}, {}},
        {"cancel 5 6", K::Cancel, 0, {5, 6}, {}},
        {"tap 535 174", K::Tap, 0, {535, 174}, {}},
        {"drag 1 2 3 4", K::Drag, 30, {1, 2}, {3, 4}},       // S defaults to 0.5
        {"drag 1 2 3 4 1", K::Drag, 60, {1, 2}, {3, 4}},
        {"drag 1 2 3 4 0", K::Drag, 1, {1, 2}, {3, 4}},      // at least one move
        {"rub 100 200 128", K::Rub, 128, {100, 200}, {}},
        {"rub 100 200 0", K::Rub, 0, {100, 200}, {}},
        {"  tap 1 2   # trailing comment", K::Tap, 0, {1, 2}, {}},
        {"tap\t+1\t2\r", K::Tap, 0, {1, 2}, {}},
    };
    for (const auto& c : cases) {
        const auto p = parseLine(c.line);
        // Must be an ASSERT, as the lines below read through the optional.
        ASSERT_TRUE(p.command) << c.line << ": " << p.error;
        EXPECT_EQ(p.command->kind, c.kind) << c.line;
        EXPECT_EQ(p.command->count, c.count) << c.line;
        EXPECT_EQ(p.command->from, c.from) << c.line;
        EXPECT_EQ(p.command->to, c.to) << c.line;
    }
}

TEST(ScriptParser, KeysStoreWritesAndSwitches) {
    // Falls back to a default Command when a line is refused, so the test reports the failure and
    // goes on instead of reading an empty optional. A fatal ASSERT is not possible here, because
    // the lambda returns a value.
    auto cmd = [](const char* line) {
        auto p = parseLine(line);
        EXPECT_TRUE(p.command) << line << ": " << p.error;
        return p.command.value_or(Command{});
    };
    EXPECT_EQ(cmd("key back").keyCode, 6);
    EXPECT_EQ(cmd("key 4").keyCode, 4);
    EXPECT_EQ(cmd("key 4").kind, K::Key);

    // The text field carries the key of a store write and also the path of a snapshot. The value
    // goes to flag or to value, depending on the kind.
    const auto b = cmd("set banner_pos_top bool true");
    EXPECT_EQ(b.kind, K::SetBool);
    EXPECT_EQ(b.text, "banner_pos_top");
    EXPECT_TRUE(b.flag);
    EXPECT_FALSE(cmd("set banner_pos_top bool false").flag);

    const auto f = cmd("set scaleRate float 0.9");
    EXPECT_EQ(f.kind, K::SetFloat);
    EXPECT_EQ(f.text, "scaleRate");
    EXPECT_FLOAT_EQ(f.value, 0.9f);

    EXPECT_TRUE(cmd("activity on").flag);
    EXPECT_FALSE(cmd("activity off").flag);
    EXPECT_EQ(cmd("background").kind, K::Background);
    EXPECT_EQ(cmd("foreground").kind, K::Foreground);
    EXPECT_EQ(cmd("dump").kind, K::Dump);
    EXPECT_EQ(cmd("snapshot out/title.png").text, "out/title.png");
}

// isInput() separates the commands that need the app in front: the host refuses taps, drags and
// keys in the background, while waits go on there.
TEST(ScriptParser, OnlyTouchesAndKeysAreInput) {
    for (const char* line : {"down 1 1", "move 1 1", "up 1 1", "cancel 1 1", "tap 1 1", "drag 1 1 2 2", "rub 1 1 2",
                             "key back"}) {
        EXPECT_TRUE(parseLine(line).command->isInput()) << line;
    }
    for (const char* line : {"wait 1", "frames 1", "background", "foreground", "set a bool true", "activity off",
                             "dump", "snapshot x.png"}) {
        EXPECT_FALSE(parseLine(line).command->isInput()) << line;
    }
}

// Each text needs to appear somewhere in the message, so wording around it can change without
// breaking the test.
TEST(ScriptParser, RefusesWhatIsWrongAndSaysWhat) {
    struct Case {
        const char* line;
        const char* says;
    };
    // Command names are case-sensitive, and a number must use up its whole word, so "2y" and "1,5"
    // fail. Coordinates have two limits: 1e400 does not fit a double, while 1e39 does but exceeds
    // the largest float, about 3.4e38. A wait of 1e300 is a valid double, but not as a count of
    // frames. The code -65536 must be refused before any narrowing, since its low 16 bits are 0
    // and would pass for a valid key.
    const Case cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"Tap 1 2", "unknown command 'Tap'"},
        {"tap 1", "wrong number of arguments for tap (1): usage is tap X Y"},
        {"tap 1 2 3", "wrong number of arguments for tap (3)"},
        {"wait", "wrong number of arguments for wait (0)"},
        {"drag 1 2 3", "wrong number of arguments for drag (3)"},
        {"drag 1 2 3 4 5 6", "wrong number of arguments for drag (6)"},
        {"dump now", "wrong number of arguments for dump (1)"},
        {"tap x 2", "'x' is not a number"},
        {"tap 1 2y", "'2y' is not a number"},
        {"tap 1 nan", "'nan' is not a number"},
        {"tap inf 1", "'inf' is not a number"},
        {"wait 1,5", "'1,5' is not a number"},
        {"wait -1", "negative"},
        {"wait 1e300", "out of range"},
        {"wait 1e-400", "'1e-400' is out of range"},  // too small for a double, not "not a number"
        {"tap 1e400 2", "'1e400' is out of range"},
        {"set k float -1e-400", "'-1e-400' is out of range"},
        {"frames 99999999999999999999", "'99999999999999999999' is out of range"},
        {"tap 1e39 2", "'1e39' is too large for a float"},
        {"drag 1 2 3 -4e38", "'-4e38' is too large for a float"},
        {"set scaleRate float 1e39", "'1e39' is too large for a float"},
        {"frames 1.5", "'1.5' is not a whole number"},
        {"frames -2", "negative"},
        {"rub 1 2 three", "'three' is not a whole number"},
        {"drag 1 2 3 4 -1", "negative"},
        {"key home", "key takes 'back' or a key code"},
        {"key -1", "key takes 'back' or a key code 0 to 65535, not '-1'"},
        {"key -65536", "key takes 'back' or a key code 0 to 65535"},
        {"key 65536", "key takes 'back' or a key code 0 to 65535"},
        {"set k int 3", "set takes the type bool or float"},
        {"set k bool yes", "a bool is true or false"},
        {"set k float x", "'x' is not a number"},
        {"activity maybe", "activity takes on or off"},
    };
    for (const auto& c : cases) {
        const auto p = parseLine(c.line);
        // A refused line yields no command at all, so a half-read one cannot be run by mistake.
        EXPECT_FALSE(p.command) << c.line;
        EXPECT_NE(p.error.find(c.says), std::string::npos) << c.line << " gave: " << p.error;
    }
}

}  // namespace
