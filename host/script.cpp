/*
 * Turns one line of script text into a Command or a message that says what is wrong with it. The
 * line is split into words, the first word picks a row of a table, the row's bounds check the
 * argument count, and a switch on the command's kind converts the arguments. The reading helpers
 * return a message, empty on success, so a caller stops at the first non-empty one and passes it
 * up. Nothing is kept between lines, and a Command is handed out only once its arguments have
 * passed.
 */
#include "host/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "host/trace.h"

namespace host {

bool Command::isInput() const {
    switch (kind) {
    case Kind::Down: case Kind::Move: case Kind::Up: case Kind::Cancel:
    case Kind::Tap: case Kind::Drag: case Kind::Rub: case Kind::Key:
        return true;
    // A kind added to the enum counts as no input until it is listed above.
    default:
        return false;
    }
}

// Rounds to the nearest frame: 0.01 s is 0.6 of a frame and gives 1, 0.008 s is 0.48 and gives 0.
// The result must fit 64 bits, which the script reader ensures by bounding the seconds first.
std::int64_t framesForSeconds(double seconds) { return std::llround(seconds * 60.0); }

namespace {

// Far beyond any playthrough, and small enough that frame counts stay exact.
constexpr double kMaxSeconds = 1e9;
// Key codes are 16-bit.
constexpr std::int64_t kMaxKeyCode = 0xffff;

// The argument bounds leave out the command word itself; the usage text is shown when the count is
// wrong.
struct Syntax {
    std::string_view name;
    Command::Kind kind;
    std::size_t minArgs;
    std::size_t maxArgs;
    std::string_view usage;
};

// One row per command word. "set" starts as SetBool whatever its type word says; readArguments
// changes the kind for a float.
constexpr Syntax kSyntax[] = {
    {"wait", Command::Kind::Wait, 1, 1, "wait S"},
    {"frames", Command::Kind::Frames, 1, 1, "frames N"},
    {"down", Command::Kind::Down, 2, 2, "down X Y"},
    {"move", Command::Kind::Move, 2, 2, "move X Y"},
    {"up", Command::Kind::Up, 2, 2, "up X Y"},
    {"cancel", Command::Kind::Cancel, 2, 2, "cancel X Y"},
    {"tap", Command::Kind::Tap, 2, 2, "tap X Y"},
    {"drag", Command::Kind::Drag, 4, 5, "drag X1 Y1 X2 Y2 [S]"},
    {"rub", Command::Kind::Rub, 3, 3, "rub X Y N"},
    {"key", Command::Kind::Key, 1, 1, "key back|N"},
    {"background", Command::Kind::Background, 0, 0, "background"},
    {"foreground", Command::Kind::Foreground, 0, 0, "foreground"},
    {"set", Command::Kind::SetBool, 3, 3, "set KEY bool true|false, or set KEY float F"},
    {"activity", Command::Kind::Activity, 1, 1, "activity on|off"},
    {"dump", Command::Kind::Dump, 0, 0, "dump"},
    {"snapshot", Command::Kind::Snapshot, 1, 1, "snapshot FILE"},
};

// The words are views into `line`, so they are good only as long as its text; what a Command keeps
// is copied into strings.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i])) ++i;
        // Ends the scan after trailing blanks, or at a comment. A '#' also ends a word it touches,
        // so "tap 1 2#x" gives "tap", "1" and "2".
        if (i >= line.size() || line[i] == '#') break;
        const std::size_t start = i;
        while (i < line.size() && !isSpace(line[i]) && line[i] != '#') ++i;
        out.push_back(line.substr(start, i - start));
    }
    return out;
}

std::string notANumber(std::string_view word) { return quoteWord(word) + " is not a number"; }
std::string outOfRange(std::string_view word) { return quoteWord(word) + " is out of range"; }

// Coordinates and stored floats are floats: a value past their range would not
// survive the conversion (and converting it is undefined).
std::string notAFloat(std::string_view word) {
    return quoteWord(word) + " is too large for a float";
}
bool fitsFloat(double v) { return std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()); }

// A finite decimal number, the whole word; returns what is wrong, or "". A
// number too large or too small (1e-400) for a double is out of range, not
// "not a number".
std::string readReal(std::string_view word, double& out) {
    // from_chars accepts a leading minus but no plus, so one plus is taken off first. Messages
    // still show the word as it was written.
    std::string_view digits = word;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    const auto* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, out, std::chars_format::general);
    // A word read only in part, such as "12abc", leaves ptr short of the end. Testing that before
    // the range makes "1e999x" not a number, while "1e999" is out of range.
    if (ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) return notANumber(word);
    if (ec == std::errc::result_out_of_range) return outOfRange(word);
    if (!std::isfinite(out)) return notANumber(word);  // the words inf and nan
    return {};
}

// A whole number, the whole word; returns what is wrong, or "".
std::string readCount(std::string_view word, std::int64_t& out) {
    // The parse stops at the dot of "1.5", so ptr misses the end and the word is refused, not cut
    // down to 1.
    const auto* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, out);
    if (ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        return quoteWord(word) + " is not a whole number";
    }
    if (ec == std::errc::result_out_of_range) return outOfRange(word);
    return {};
}

// Fills `cmd` from the arguments; returns what is wrong, or "".
std::string readArguments(Command& cmd, const std::vector<std::string_view>& args) {
    using K = Command::Kind;
    // Reads two arguments starting at `i` without checking that they exist: parseLine has matched
    // the count to the table by then. `p` is set only when both coordinates are good.
    auto point = [&](std::size_t i, engine::Vec2& p) -> std::string {
        double x = 0, y = 0;
        if (auto e = readReal(args[i], x); !e.empty()) return e;
        if (auto e = readReal(args[i + 1], y); !e.empty()) return e;
        if (!fitsFloat(x)) return notAFloat(args[i]);
        if (!fitsFloat(y)) return notAFloat(args[i + 1]);
        p = {static_cast<float>(x), static_cast<float>(y)};
        return {};
    };
    // The limits are tested before the conversion, so framesForSeconds sees at most 1e9 s, which
    // is 60,000,000,000 frames.
    auto seconds = [&](std::size_t i, std::int64_t& frames) -> std::string {
        double s = 0;
        if (auto e = readReal(args[i], s); !e.empty()) return e;
        if (s < 0) return quoteWord(args[i]) + " is negative: time only runs forward";
        if (s > kMaxSeconds) return quoteWord(args[i]) + " seconds is out of range";
        frames = framesForSeconds(s);
        return {};
    };
    auto count = [&](std::size_t i, std::int64_t& n) -> std::string {
        if (auto e = readCount(args[i], n); !e.empty()) return e;
        if (n < 0) return quoteWord(args[i]) + " is negative";
        // The same ceiling as for seconds, expressed in frames.
        if (n > static_cast<std::int64_t>(kMaxSeconds * 60)) return outOfRange(args[i]);
        return {};
    };

    switch (cmd.kind) {
    case K::Wait:
        return seconds(0, cmd.count);
    case K::Frames:
        return count(0, cmd.count);
    case K::Down: case K::Move: case K::Up: case K::Cancel: case K::Tap:
        return point(0, cmd.from);
    case K::Drag: {
        if (auto e = point(0, cmd.from); !e.empty()) return e;
        if (auto e = point(2, cmd.to); !e.empty()) return e;
        // Half a second, 30 frames, when the fifth argument is left out.
        std::int64_t frames = framesForSeconds(0.5);
        if (args.size() == 5) {
            if (auto e = seconds(4, frames); !e.empty()) return e;
        }
        // A drag has at least one move: a time of 0, or one that rounds to 0 frames, still gives
        // 1.
        cmd.count = std::max<std::int64_t>(1, frames);
        return {};
    }
    case K::Rub:
        if (auto e = point(0, cmd.from); !e.empty()) return e;
        // Unlike a drag's moves, this count may be 0.
        return count(2, cmd.count);
    case K::Key: {
        if (args[0] == "back") {
            // "key back" and "key 6" give the same command.
            cmd.keyCode = 6;
            return {};
        }
        std::int64_t code = 0;
        // readCount's own message is dropped for one that names both accepted forms. The bounds
        // are inclusive: 65535 passes, 65536 does not.
        if (!readCount(args[0], code).empty() || code < 0 || code > kMaxKeyCode) {
            return "key takes 'back' or a key code 0 to " + std::to_string(kMaxKeyCode) + ", not " +
                   quoteWord(args[0]);
        }
        cmd.keyCode = static_cast<int>(code);
        return {};
    }
    case K::SetBool: {
        cmd.text = std::string(args[0]);
        if (args[1] == "bool") {
            if (args[2] != "true" && args[2] != "false") {
                return "a bool is true or false, not " + quoteWord(args[2]);
            }
            cmd.flag = args[2] == "true";
            return {};
        }
        if (args[1] == "float") {
            double v = 0;
            if (auto e = readReal(args[2], v); !e.empty()) return e;
            if (!fitsFloat(v)) return notAFloat(args[2]);
            // The kind changes only after the value has passed. From here on it tells the reader
            // of the Command to use `value` and not `flag`.
            cmd.kind = K::SetFloat;
            cmd.value = static_cast<float>(v);
            return {};
        }
        return "set takes the type bool or float, not " + quoteWord(args[1]);
    }
    case K::Activity:
        if (args[0] != "on" && args[0] != "off") return "activity takes on or off, not " + quoteWord(args[0]);
        cmd.flag = args[0] == "on";
        return {};
    case K::Snapshot:
        cmd.text = std::string(args[0]);
        return {};
    // Background, foreground and dump end here: they take no arguments, and extra ones were
    // refused by the count check.
    default:
        return {};
    }
}

}  // namespace

ParsedLine parseLine(std::string_view line) {
    const auto w = words(line);
    // A blank or comment line gives neither a command nor an error, so callers have to tell that
    // case from a failure.
    if (w.empty()) return {};
    // The match is exact and case-sensitive: "Wait" is unknown.
    const auto* syntax = std::find_if(std::begin(kSyntax), std::end(kSyntax),
                                      [&](const Syntax& s) { return s.name == w[0]; });
    if (syntax == std::end(kSyntax)) return {std::nullopt, "unknown command " + quoteWord(w[0])};

    const std::vector<std::string_view> args(w.begin() + 1, w.end());
    // Has to come before readArguments, which indexes the arguments by position without checking
    // their number.
    if (args.size() < syntax->minArgs || args.size() > syntax->maxArgs) {
        return {std::nullopt, "wrong number of arguments for " + std::string(syntax->name) + " (" +
                                  std::to_string(args.size()) + "): usage is " + std::string(syntax->usage)};
    }
    Command cmd;
    cmd.kind = syntax->kind;
    if (auto e = readArguments(cmd, args); !e.empty()) return {std::nullopt, std::move(e)};
    return {std::move(cmd), {}};
}

}  // namespace host
