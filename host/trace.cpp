/*
 * Builds the lines of the trace and the escaped text used in them and in messages. Each observer
 * callback puts together a detail string and passes it to event(), which adds the clock and the
 * kind, escapes the detail and lets emit() either write the line to the sink or append it to the
 * kept text. Quoted parts are escaped before event() sees them; its own pass leaves backslashes
 * and quotes alone, so nothing is escaped twice. The clock only moves when it is set from outside.
 */
#include "host/trace.h"

#include <cstdio>
#include <utility>
#include <ostream>

namespace host {

std::string formatClock(std::int64_t frames) {
    // Integer milliseconds, rounded to nearest: k / 60 s never falls on a tie, and
    // no float rounding can make two equal clocks print differently.
    const bool negative = frames < 0;
    // Rounding works on the magnitude, since integer division cuts towards zero; the sign is put
    // back when printing.
    const std::int64_t f = negative ? -frames : frames;
    // Adding 30, half the divisor, rounds to nearest: 1 frame is 1030 / 60 = 17 ms, and 348 frames
    // are 348030 / 60 = 5800 ms, printed as 5.800.
    const std::int64_t ms = (f * 1000 + 30) / 60;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%lld.%03lld", negative ? "-" : "", static_cast<long long>(ms / 1000),
                  static_cast<long long>(ms % 1000));
    return buf;
}

namespace {

// Characters that show as nothing or as a plain space: in a message they would
// hide why a word is wrong ("wait" followed by a no-break space is no "wait").
bool isInvisible(char32_t cp) {
    return (cp >= 0x80 && cp <= 0xa0) || cp == 0xad || cp == 0x34f || cp == 0x61c || cp == 0x180e ||
           (cp >= 0x2000 && cp <= 0x200f) || (cp >= 0x2028 && cp <= 0x202f) || (cp >= 0x205f && cp <= 0x206f) ||
           cp == 0x3000 || cp == 0xfeff;
}

// The code point of the well-formed UTF-8 sequence at the start of `text` and its
// length, or a length of 0.
std::pair<char32_t, std::size_t> decodeUtf8(std::string_view text) {
    // `text` must not be empty, as its first byte is read at once.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    // Lead bytes below 0xc2 get length 0: they are ASCII, continuation bytes or the start of
    // overlong two-byte forms.
    const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
    if (length == 0 || lead > 0xf4 || text.size() < length) return {0, 0};
    // The shift leaves the lead's payload bits: 5, 4 or 3 for lengths 2, 3 and 4. For c2 a0 the
    // lead gives 2, and (2 << 6) | 0x20 is 0xa0, the no-break space.
    char32_t cp = lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return {0, 0};
        cp = (cp << 6) | (byte(i) & 0x3f);
    }
    // The smallest code point that needs each length, indexed by length; anything lower is an
    // overlong form. Surrogates are refused as well.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[length] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return {0, 0};
    return {cp, length};
}

// Escapes what would break a line; quotes themselves only when asked to, and the
// invisible characters (as \u00a0) only in messages: the game's texts in the trace
// pass as they are.
void appendEscaped(std::string& out, std::string_view text, bool escapeQuotes, bool escapeInvisible = false) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto u = static_cast<unsigned char>(c);
        if (escapeInvisible && u >= 0x80) {
            const auto [cp, length] = decodeUtf8(text.substr(i));
            if (length > 0 && isInvisible(cp)) {
                char buf[16];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(cp));
                out += buf;
                // The loop's own increment steps over the last byte. Ill-formed or visible
                // sequences don't come here; their bytes are copied one by one below.
                i += length - 1;
                continue;
            }
        }
        // With escapeQuotes off a backslash passes unchanged, which lets event() run over the
        // output of quote() without doubling its escapes.
        if (escapeQuotes && (c == '"' || c == '\\')) {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += c;
        }
    }
}

}  // namespace

std::string quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    appendEscaped(out, text, true);
    out += '"';
    return out;
}

std::string printable(std::string_view text) {
    std::string out;
    appendEscaped(out, text, false, true);
    return out;
}

std::string shortened(std::string_view word) {
    if (word.size() <= kShownWordBytes) return printable(word);
    // The word is longer than the limit here, so word[cut] exists. With 39 ASCII bytes and then a
    // two-byte character, byte 40 is a continuation and the cut moves back to 39.
    std::size_t cut = kShownWordBytes;
    // Not inside a UTF-8 sequence: back up over its continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xc0) == 0x80) --cut;
    // Escaping comes after the cut, so no escape is split; the result can be longer than the
    // limit.
    return printable(word.substr(0, cut)) + "...";
}

std::string quoteWord(std::string_view word) { return "'" + shortened(word) + "'"; }

std::string formatNumber(double value) {
    char buf[64];
    // %g keeps six significant digits: 1023.4567 prints as 1023.46.
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

std::string_view kindOf(std::string_view line) {
    // A line that starts with a space has no time stamp. For "5.800 scene X" the result is
    // "scene", a view into `line`.
    if (line.empty() || line.front() == ' ') return {};
    const auto space = line.find(' ');
    if (space == std::string_view::npos) return {};
    const auto rest = line.substr(space + 1);
    return rest.substr(0, rest.find(' '));
}

// Leaves line_ empty, which event() and rawLine() count on because they append to it.
void TraceRecorder::emit() {
    if (sink_) {
        sink_->write(line_.data(), static_cast<std::streamsize>(line_.size()));
        unflushed_ = true;
    } else {
        text_ += line_;
    }
    line_.clear();
}

// Needs a sink: flush() comes here only when unflushed_ is set, and emit() sets that only after
// writing to one. The mark is cleared even if the flush fails; the stream's fail state then
// carries the failure to later calls.
bool TraceRecorder::flushNow() {
    unflushed_ = false;
    sink_->flush();
    return !sink_->fail();
}

// `kind` is written unescaped and has to be a single word, because kindOf() reads up to the next
// space. An empty detail leaves no trailing space.
void TraceRecorder::event(std::string_view kind, std::string_view detail) {
    line_ += formatClock(clock_);
    line_ += ' ';
    line_ += kind;
    if (!detail.empty()) {
        line_ += ' ';
        appendEscaped(line_, detail, false);
    }
    line_ += '\n';
    emit();
}

// The caller supplies any indent; without a leading space, kindOf() would take the line's second
// word for a kind.
void TraceRecorder::rawLine(std::string_view line) {
    appendEscaped(line_, line, false);
    line_ += '\n';
    emit();
}

std::vector<std::string> TraceRecorder::lines() const {
    std::vector<std::string> out;
    std::string_view rest = text_;
    while (!rest.empty()) {
        const auto nl = rest.find('\n');
        // Without a newline `nl` is npos and substr takes all that is left. Empty lines are kept
        // as empty strings.
        out.emplace_back(rest.substr(0, nl));
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
    return out;
}

std::vector<std::string> TraceRecorder::linesOf(std::string_view kind) const {
    std::vector<std::string> out;
    for (auto& line : lines()) {
        // The strings belong to the temporary list that lines() returned, so they can be moved
        // out.
        if (kindOf(line) == kind) out.push_back(std::move(line));
    }
    return out;
}

void TraceRecorder::sceneRunning(std::string_view typeName) {
    sceneChanged = true;
    event("scene", typeName);
}

void TraceRecorder::fadeStarted(double seconds, std::string_view incomingTypeName) {
    event("fade", formatNumber(seconds) + ' ' + std::string(incomingTypeName));
}

void TraceRecorder::activityCalled(std::string_view method, const char* text) {
    // Null and empty differ: null records the method alone, an empty text adds a pair of quotes.
    if (text) {
        event("activity", std::string(method) + ' ' + quote(text));
    } else {
        event("activity", method);
    }
}

void TraceRecorder::soundPlayed(std::string_view file, unsigned id, bool loop) {
    // For example: play "a.mp3" id=3 loop.
    std::string detail = "play " + quote(file) + " id=" + std::to_string(id);
    if (loop) detail += " loop";
    event("sound", detail);
}

void TraceRecorder::soundStopped(unsigned id) { event("sound", "stop id=" + std::to_string(id)); }
void TraceRecorder::soundStoppedAll() { event("sound", "stopall"); }
void TraceRecorder::soundPausedAll() { event("sound", "pauseall"); }
void TraceRecorder::soundResumedAll() { event("sound", "resumeall"); }
void TraceRecorder::musicPaused() { event("music", "pause"); }
void TraceRecorder::musicResumed() { event("music", "resume"); }
void TraceRecorder::musicStopped() { event("music", "stop"); }

void TraceRecorder::particleCreated(std::string_view file, engine::Vec2 world) {
    event("particle", quote(file) + ' ' + formatNumber(world.x) + ' ' + formatNumber(world.y));
}

void TraceRecorder::storeBoolSet(std::string_view key, bool value) {
    event("store", "set " + std::string(key) + (value ? " true" : " false"));
}

void TraceRecorder::storeFloatSet(std::string_view key, float value) {
    event("store", "set " + std::string(key) + ' ' + formatNumber(value));
}

void TraceRecorder::storeFlushed() { event("store", "flush"); }

void TraceRecorder::debugLog(std::string_view text) { event("log", quote(text)); }

void TraceRecorder::androidLog(int priority, std::string_view tag, std::string_view text) {
    event("android", std::to_string(priority) + ' ' + std::string(tag) + ' ' + quote(text));
}

void TraceRecorder::loopStopped() { event("loop", "stop"); }
void TraceRecorder::loopStarted() { event("loop", "start"); }
void TraceRecorder::appEnded() { event("app", "end"); }

void TraceRecorder::error(std::string_view what) {
    // The count is not reset, so hasErrors() stays true after the first error, also while
    // streaming.
    ++errors_;
    event("error", what);
}

}  // namespace host
