// The host through its script language: what each command delivers and when,
// the virtual clock across background and foreground, errors that stop a script,
// and runs that repeat byte for byte.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/engine.h"
#include "host/host.h"

namespace fs = std::filesystem;

namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// Cuts a trace line at its first space, which leaves the time stamp: "5.800 scene MainScreen"
// gives "5.800". The indented node lines of a dump start with a space and give an empty string,
// which std::stod refuses by throwing, so callers that parse the result use scripts without a
// dump.
std::string timeOf(const std::string& line) { return line.substr(0, line.find(' ')); }

// What a listener on the running scene sees of the script's touches and keys.
struct Delivered {
    // One text per event in order of arrival, starting with the index of the frame in which it
    // arrived.
    std::vector<std::string> events;

    // The callbacks keep this object's address, so it must stay in place, neither moved nor
    // destroyed, for as long as events can still arrive.
    void listenOn(engine::Node* node) {
        // A factory: each call returns a callback with its phase word baked in. Only the pointer
        // is captured, which is enough because the words passed below are string literals.
        auto record = [this](const char* phase) {
            return [this, phase](const engine::Touches& t) {
                char buf[96];
                std::snprintf(buf, sizeof buf, "%lld %s %g %g",
                              static_cast<long long>(engine::Director::get().frameIndex()), phase,
                              t.front().location.x, t.front().location.y);
                events.emplace_back(buf);
            };
        };
        auto& input = engine::Director::get().input();
        input.addTouchListener(node, {record("began"), record("moved"), record("ended"), record("cancelled")});
        input.addKeyListener(node, [this](int code) {
            events.push_back(std::to_string(engine::Director::get().frameIndex()) + " key " + std::to_string(code));
        });
    }
};

// start() is called by hand here because the listener needs a running scene to hang on before the
// first command. Tests that need no listener call run() straight away on a fresh host.
TEST(HostInput, EachCommandDeliversItsEventsOneFramePerEvent) {
    host::Host h;
    ASSERT_TRUE(h.start()) << h.error();
    Delivered d;
    d.listenOn(engine::Director::get().getRunningScene());

    ASSERT_EQ(h.run("down 10 20\nmove 11 21\nup 12 22\ncancel 13 23\n"
                    "tap 5 6\n"
                    "drag 0 0 30 60 0.05\n"  // n = 3 moves
                    "rub 100 200 3\n"
                    "key back\nkey 4\n"),
              0)
        << h.error();
    // The numbers in front are frame indices, so a gap or a doubled number would show an event
    // that took more or less than one frame. The drag makes 0.05 * 60 = 3 moves, each a third of
    // the way further, and the up repeats the end point. The rub sends moves only, 2 to the left
    // and 2 to the right of its x in turn, starting on the left. The word "back" arrives as key
    // code 6.
    EXPECT_THAT(d.events, ElementsAre(
        "0 began 10 20", "1 moved 11 21", "2 ended 12 22", "3 cancelled 13 23",
        "4 began 5 6", "5 ended 5 6",
        "6 began 0 0", "7 moved 10 20", "8 moved 20 40", "9 moved 30 60", "10 ended 30 60",
        "11 moved 98 200", "12 moved 102 200", "13 moved 98 200",
        "14 key 6", "15 key 4"));
    // 4 single touches, 2 for the tap, 5 for the drag, 3 for the rub and 2 keys make 16 frames.
    EXPECT_EQ(h.clockFrames(), 16);
}

// Seconds become frames by rounding seconds * 60 to the nearest whole number, so 0.01 s (0.6)
// costs a frame and 0.008 s (0.48) costs none. Commands that neither wait nor send input leave the
// clock alone.
TEST(HostInput, WaitsAndDragsCountFramesByTheirRoundingRule) {
    struct Case {
        const char* script;
        std::int64_t frames;
    };
    const Case cases[] = {
        {"wait 5.8", 348},
        {"wait 0.01", 1},
        {"wait 0.008", 0},
        {"frames 7\nframes 0", 7},
        {"drag 1 1 2 2", 32},       // down, 30 moves, up
        {"drag 1 1 2 2 0", 3},      // at least one move
        {"rub 1 1 0", 0},
        {"set scaleRate float 1\nactivity off\ndump", 0},
    };
    for (const auto& c : cases) {
        host::Host h;
        ASSERT_EQ(h.run(c.script), 0) << c.script << ": " << h.error();
        EXPECT_EQ(h.clockFrames(), c.frames) << c.script;
    }
}

TEST(HostScript, AnErrorStopsTheScriptAtItsLine) {
    struct Case {
        const char* script;
        const char* error;
        std::int64_t framesRun;  // what ran before the faulty line
    };
    const Case cases[] = {
        {"wait 1\n\n# comment\nhop 1 2\nwait 1", "demo.txt:4: unknown command 'hop'", 60},
        {"frames 2\ntap 1\nframes 5", "demo.txt:2: wrong number of arguments for tap", 2},
        {"wait x", "demo.txt:1: 'x' is not a number", 0},
        {"frames 3\nbackground\nwait 1\ntap 5 5\nforeground", "demo.txt:4: tap while the app is in the background", 63},
        {"background\nkey back", "demo.txt:2: key while the app is in the background", 0},
        {"background\ndrag 1 1 2 2", "demo.txt:2: drag while the app is in the background", 0},
        {"background\nbackground", "demo.txt:2: the app is already in the background", 0},
        {"foreground", "demo.txt:1: the app is not in the background", 0},
    };
    for (const auto& c : cases) {
        host::Host h;
        // The second argument is the name that messages put before the line number. The result 2
        // stands for an error in the script, unlike 1 for a trace that cannot be written.
        EXPECT_EQ(h.run(c.script, "demo.txt"), 2) << c.script;
        // Only the start is compared, since some messages go on, for example with the usage of the
        // command.
        EXPECT_THAT(h.error(), StartsWith(c.error)) << c.script;
        EXPECT_EQ(h.clockFrames(), c.framesRun) << c.script;
    }
}

TEST(HostClock, BackgroundStopsFramesAndShiftsEverythingLater) {
    host::Host plain;
    ASSERT_EQ(plain.run("wait 2\nwait 5"), 0);
    host::Host paused;
    ASSERT_EQ(paused.run("wait 2\nbackground\nwait 3\nframes 240\nforeground\nwait 5"), 0) << paused.error();

    // 2 s in front, 3 s and 240 frames (4 s) in the background, then 5 s in front: 14 s on the
    // clock, although the game ran for only 7 of them.
    EXPECT_EQ(paused.clockFrames(), 60 * 14);
    EXPECT_THAT(plain.linesOf("scene"), Contains("5.800 scene MainScreen"));
    // No frame ran during the 7 s, and none was made up afterwards.
    EXPECT_THAT(paused.linesOf("scene"), Contains("12.800 scene MainScreen"));
    EXPECT_THAT(paused.linesOf("loop"), ElementsAre("2.000 loop stop", "9.000 loop start"));
    // Both bounds are strict because the stop at 2.000 and the start at 9.000 are themselves in
    // the trace.
    for (const auto& line : paused.traceLines()) {
        const double t = std::stod(timeOf(line));
        EXPECT_FALSE(t > 2.0 && t < 9.0) << line;
    }
}

TEST(HostClock, NoCatchUpAfterForeground) {
    host::Host h;
    ASSERT_EQ(h.run("wait 2\nbackground\nwait 7\nforeground\nwait 5"), 0) << h.error();
    host::Host plain;
    ASSERT_EQ(plain.run("wait 7"), 0);

    // Every game event after the pause is the uninterrupted run's event, 7 s later.
    auto shifted = [](const host::Host& run, int fromFrame, int shiftFrames) {
        // Lists the events from fromFrame on, with their stamps moved back by shiftFrames, so that
        // two runs can be compared as plain text.
        std::vector<std::string> out;
        for (const auto& line : run.traceLines()) {
            const auto kind = line.substr(line.find(' ') + 1);
            // Going to the background and back adds loop lines, and may add sound and music ones,
            // that a run without a pause lacks, so these kinds are left out of the comparison.
            if (kind.rfind("loop", 0) == 0 || kind.rfind("sound", 0) == 0 || kind.rfind("music", 0) == 0) continue;
            // Rounded, not truncated: a stamp such as 5.800 has no exact double, and truncation
            // could lose a millisecond.
            const long ms = std::lround(std::stod(timeOf(line)) * 1000);
            if (ms < fromFrame * 1000 / 60) continue;
            // Shifts must be whole seconds, as 420 frames = 7000 ms is. Stamps are already rounded
            // to milliseconds, so a shift by a fraction of one could miss the other run's stamp by
            // 1 ms.
            const long t = ms - shiftFrames * 1000 / 60;
            char stamp[32];
            // The padding to three digits matches the trace's own stamps: 5017 ms becomes "5.017",
            // not "5.17".
            std::snprintf(stamp, sizeof stamp, "%ld.%03ld", t / 1000, t % 1000);
            out.push_back(stamp + line.substr(line.find(' ')));
        }
        return out;
    };
    // Both lists cover the same stretch of play: 9 s to 14 s less the 7 s pause here, and 2 s to 7
    // s in the plain run.
    const auto afterPause = shifted(h, 9 * 60, 7 * 60);
    const auto reference = shifted(plain, 2 * 60, 0);
    // Makes sure the comparison below is not between two empty lists.
    ASSERT_THAT(reference, Contains("5.800 scene MainScreen"));
    EXPECT_EQ(afterPause, reference);
}

TEST(HostClock, StartUpIsStampedZero) {
    host::Host h;
    ASSERT_TRUE(h.start());
    const auto lines = h.traceLines();
    ASSERT_THAT(lines, Not(IsEmpty()));
    // Start-up runs before the first frame, so the clock has not moved yet.
    for (const auto& line : lines) EXPECT_THAT(line, StartsWith("0.000 ")) << line;
    EXPECT_THAT(lines, Contains("0.000 scene StartScreen"));
    EXPECT_THAT(lines, Contains(R"(0.000 android 3 main "quenmorrow_main")"));
}

TEST(HostRun, TwoRunsOfOneScriptGiveTheSameTrace) {
    const char* script =
        "wait 6\ntap 963 708\ntap 535 174\ntap 535 174\nwait 1\n"
        "tap 989 368\nwait 2\ntap 35 368\nwait 2\ntap 212 368\nwait 0.2\n"
        "background\nwait 3\nforeground\nkey back\nwait 2\ndump\n";
    std::string first;
    {
        host::Host h;
        ASSERT_EQ(h.run(script), 0) << h.error();
        first = h.trace();
    }
    host::Host again;
    ASSERT_EQ(again.run(script), 0) << again.error();
    EXPECT_EQ(again.trace(), first);
    // Shows that the taps got past the title, since two equal traces of a script that reached
    // nothing would prove little.
    EXPECT_THAT(first, HasSubstr("scene LevelScreen"));
}

TEST(HostRun, ActivitySwitchAndStoreWritesActAsTheActivityDoes) {
    host::Host h;
    ASSERT_EQ(h.run("activity off\nwait 6\n"), 0) << h.error();
    EXPECT_THAT(h.linesOf("activity"), IsEmpty()) << "the title's speech finds no activity";
    // A second run() on the same host carries on where the first one stopped, so the tap at once
    // finds the title that the first 6 s brought up.
    ASSERT_EQ(h.run("activity on\ntap 535 174\nwait 1\n"), 0) << h.error();
    EXPECT_THAT(h.linesOf("activity"), Contains(HasSubstr(R"(activity PlayTextToSpeech "Select A Level")")));

    host::Host squeezed;
    // The values are written at 1 s and the run lasts until 2.5 s, long enough to include the
    // refresh at 2 s.
    ASSERT_EQ(squeezed.run("wait 1\nset scaleRate float 0.5\nset banner_pos_top bool true\nwait 1.5\n"), 0);
    // The splash's next banner refresh (at 2 s) reads what was written...
    EXPECT_THAT(squeezed.linesOf("log"), Contains(AllOf(StartsWith("2.000 log"), HasSubstr("Scale->0.500000"))));
    // ... and the activity's writes are not the game's.
    for (const auto& line : squeezed.linesOf("store")) EXPECT_THAT(line, Not(HasSubstr("scaleRate"))) << line;
}

TEST(HostRun, OptionsSeedTheActivitySettingsBeforeStartUp) {
    host::Options o;
    o.scaleRate = 0.9f;
    o.bannerTop = true;
    host::Host h(o);
    ASSERT_TRUE(h.start());
    // No frame has run after start(), so a log line with 0.9 can only come from a value that was
    // in place before the game first read it.
    EXPECT_THAT(h.linesOf("log"), Contains(HasSubstr("Scale->0.900000")));
    const engine::Node* scene = engine::Director::get().getRunningScene();
    ASSERT_TRUE(scene && !scene->getChildren().empty());
    EXPECT_FLOAT_EQ(scene->getChildren().front()->getScaleY(), 0.9f);
}

TEST(HostRun, TheGameEndingTheAppEndsTheScript) {
    host::Host h;
    // The last line is no valid command and would give the result 2 if the script went on. A
    // result of 0 therefore shows that the end of the app also ends the reading.
    EXPECT_EQ(h.run("wait 6\nkey back\nwait 5\nthis line is never read\n"), 0) << h.error();
    EXPECT_TRUE(h.ended());
    EXPECT_THAT(h.linesOf("app"), ElementsAre("6.000 app end"));
    // 360 frames for the wait and one for the key. The 5 s wait after it adds none.
    EXPECT_EQ(h.clockFrames(), 361);
}

TEST(HostRun, DumpWritesTheRunningScenesTree) {
    host::Host h;
    ASSERT_EQ(h.run("wait 6\ndump\n"), 0);
    const auto lines = h.traceLines();
    const auto at = std::find(lines.begin(), lines.end(), "6.000 dump");
    ASSERT_NE(at, lines.end());
    // The checks below index the header, the scene and its first child, so these three lines must
    // exist.
    ASSERT_GE(lines.end() - at, 3);
    EXPECT_THAT(at[1], StartsWith("  Scene tag=-1 pos=(0,0) scale=(1,1) rot=0 opacity=255 visible z=0"));
    EXPECT_THAT(at[2], StartsWith("    MainScreen tag=100 "));
    // Searched for anywhere below the screen's line, so the test does not depend on the order of
    // the children.
    EXPECT_THAT(std::vector<std::string>(at + 3, lines.end()),
                Contains(R"(      Picture "Ms_PlayBtn.png" tag=-1 pos=(535,174) scale=(1,1) rot=0 opacity=255 visible z=0)"));
}

TEST(HostRun, LevelOptionStartsInThatLevel) {
    host::Options o;
    o.level = 1;
    host::Host h(o);
    ASSERT_TRUE(h.start()) << h.error();
    // Without the option the title would appear at 5.8 s, so 6 s is long enough to notice it.
    ASSERT_EQ(h.run("wait 6"), 0);
    const auto scenes = h.linesOf("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_THAT(scenes.front(), StartsWith("0.000 scene "));
    EXPECT_THAT(scenes, Not(Contains(HasSubstr("StartScreen"))));
    EXPECT_THAT(scenes, Not(Contains(HasSubstr("MainScreen"))));

    // Values just outside the range must fail in start() itself, before anything reaches the
    // trace.
    for (int bad : {0, 7}) {
        host::Options wrong;
        wrong.level = bad;
        host::Host refused(wrong);
        EXPECT_FALSE(refused.start());
        EXPECT_THAT(refused.error(), HasSubstr("there is no level " + std::to_string(bad)));
        EXPECT_THAT(refused.traceLines(), IsEmpty());
    }
}

// Gives each test a folder path of its own that is removed before and after. The folder itself is
// not created, so a test can also use it as a path that does not exist.
class HostSnapshots : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = fs::temp_directory_path() / ("qm_snaps_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Checks the 8 signature bytes only, not the picture. A missing file or one shorter than 8
    // bytes leaves the stream failed and gives false.
    static bool isPng(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        char sig[8] = {};
        f.read(sig, 8);
        return f && std::string(sig, 8) == "\x89PNG\r\n\x1a\n";
    }
    fs::path dir_;
};

TEST_F(HostSnapshots, OnePictureAtEverySceneChangeAndAtTheEnd) {
    host::Options o;
    o.snapshotsDir = (dir_ / "auto").string();
    host::Host h(o);
    const auto named = (dir_ / "title.png").string();
    ASSERT_EQ(h.run("wait 6\nsnapshot " + named + "\nwait 1\n"), 0) << h.error();
    // Needed besides the result of run(), which stays 0 when a snapshot cannot be written.
    EXPECT_FALSE(h.hasErrorLines()) << h.trace();
    EXPECT_THAT(h.linesOf("snapshot"), ElementsAre("6.000 snapshot \"" + named + "\""));
    EXPECT_TRUE(isPng(named));
    // Automatic pictures are named by frame in six digits: the start, the title at 5.8 s * 60 =
    // 348, and the end at (6 + 1) * 60 = 420.
    for (const char* name : {"000000.png", "000348.png", "000420.png"}) {
        EXPECT_TRUE(isPng(dir_ / "auto" / name)) << name;
    }
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_ / "auto")) ++files;
    // Exactly three: the snapshot command writes to its own path and adds nothing to this folder.
    EXPECT_EQ(files, 3u);
}

TEST_F(HostSnapshots, AFileThatCannotBeWrittenIsAnErrorLine) {
    host::Host h;
    const auto bad = (dir_ / "missing-folder" / "x.png").string();
    ASSERT_EQ(h.run("snapshot " + bad + "\n"), 0);
    EXPECT_TRUE(h.hasErrorLines());
    EXPECT_THAT(h.linesOf("error"), ElementsAre(StartsWith("0.000 error snapshot \"" + bad + "\"")));
}

TEST(HostSpeed, APlaythroughOfTwoMinutesTakesWellUnderASecond) {
    // Title, level select, then level 1 under a steady stream of drags and rubs.
    std::string script = "wait 6\ntap 535 174\nwait 1\ntap 212 368\nwait 2\n";
    // One round is 62 frames of drag (down, 60 moves, up), 60 of rub and 60 of waiting. Thirty
    // rounds make 5460, and with 544 before and 1500 after them the script takes 7504 frames, just
    // over the two minutes checked below.
    for (int i = 0; i < 30; ++i) script += "drag 929 321 600 400 1\nrub 600 400 60\nwait 1\n";
    script += "wait 25\n";
    host::Host h;
    // The host has not been started yet, so the measured time includes start-up.
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(h.run(script), 0) << h.error();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_GE(h.clockFrames(), 120 * 60);
    RecordProperty("wall_seconds", std::to_string(seconds));
    std::printf("%.1f s of play took %.3f s\n", h.clockFrames() / 60.0, seconds);
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(seconds, 5.0);  // the sanitizers slow everything down many times
#else
    EXPECT_LT(seconds, 0.5);
#endif
}

// A stream buffer that keeps what it is handed in its own buffer until it is
// flushed, as a file's does.
struct HeldBack : std::streambuf {
    // Large enough that a missing flush shows up as pending bytes, rather than being hidden by the
    // buffer filling and emptying itself.
    std::array<char, 1 << 16> buffer;
    std::string flushed;
    HeldBack() { setp(buffer.data(), buffer.data() + buffer.size()); }
    std::size_t pending() const { return static_cast<std::size_t>(pptr() - pbase()); }
    // Reached when the stream is flushed. The bytes must be copied out before setp(), which moves
    // the write position back to the start and so makes pending() 0.
    int sync() override {
        flushed.append(pbase(), pending());
        setp(buffer.data(), buffer.data() + buffer.size());
        return 0;
    }
    // Called when the buffer is full. Emptying it first leaves room for the waiting character, so
    // sputc() does not come back here. Any result other than eof means success to the stream,
    // hence the 0.
    int overflow(int c) override {
        sync();
        if (c != traits_type::eof()) sputc(static_cast<char>(c));
        return 0;
    }
};

// What the trace file holds is what happened: no frame ends with its lines still
// held back, headless or in the window (which ticks the same way).
TEST(HostTrace, EveryTickHandsItsLinesOnToTheFile) {
    HeldBack held;
    std::ostream sink(&held);
    host::Options options;
    options.traceSink = &sink;
    std::size_t ticks = 0, heldAtATickEnd = 0;
    // Runs after each tick and looks at the buffer at that moment, which a check after the run
    // could not do: a late flush would have hidden the lines held back. The counters are captured
    // by reference and so are declared before the host.
    options.afterTick = [&] {
        ++ticks;
        if (held.pending() > 0) ++heldAtATickEnd;
    };
    host::Host h(options);
    ASSERT_TRUE(h.start());
    ASSERT_EQ(h.run("wait 6\ntap 535 174\nwait 1\n"), 0) << h.error();
    // The script takes 360 + 2 + 60 = 422 frames, so this shows that the hook really ran
    // throughout.
    EXPECT_GT(ticks, 400u);
    EXPECT_EQ(heldAtATickEnd, 0u);
    // Lines did reach the sink, so the zero above does not come from an empty trace.
    EXPECT_THAT(held.flushed, HasSubstr("5.800 scene MainScreen\n"));
}

// A trace that can no longer be written stops the run where it failed.
TEST(HostTrace, ASinkThatFailsStopsTheRun) {
    std::ostringstream sink;
    host::Options options;
    options.traceSink = &sink;
    host::Host h(options);
    ASSERT_TRUE(h.start());
    // Set after start(), so that start-up succeeds and the failure falls into the run.
    sink.setstate(std::ios::badbit);
    EXPECT_EQ(h.run("wait 6\nwait 600\n"), 1);
    EXPECT_TRUE(h.stopped());
    // The run gives up by the first frame instead of playing out 606 s with nowhere to write.
    EXPECT_LE(h.clockFrames(), 1);
}

}  // namespace
