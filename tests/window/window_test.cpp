// `quenmorrow --window` on a private X display, driven as a person would: its
// window, what it shows against the headless snapshots, clicks and keys, its
// close, the wall time a script takes and the trace it leaves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "child.h"
#include "host/command.h"
#include "host/host.h"
#include "host/render/placeholder.h"
#include "x_display.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace wintest {
namespace {

std::string hex(unsigned long window) {
    std::ostringstream s;
    s << "0x" << std::hex << window;
    return s.str();
}

// A scratch folder per test, removed afterwards.
class Scratch {
public:
    Scratch() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("qm_win_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~Scratch() { fs::remove_all(dir_); }
    std::string operator()(const std::string& name) const { return (dir_ / name).string(); }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return (*this)(name);
    }

private:
    fs::path dir_;
};

// The same command without the window, in this process: its trace.
std::string headlessTrace(std::vector<std::string> args) {
    std::ostringstream out, err;
    EXPECT_EQ(host::runCommand(args, -1, out, err), 0) << err.str();
    return out.str();
}

struct Picture {
    cairo_surface_t* surface;
    explicit Picture(const std::string& png) : surface(cairo_image_surface_create_from_png(png.c_str())) {}
    ~Picture() { cairo_surface_destroy(surface); }
    bool ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    // The colour of the pixel in row `row` (0 at the top), column `x`.
    std::uint32_t rgb(int x, int row) const {
        const auto* data = cairo_image_surface_get_data(surface) + row * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const std::uint32_t*>(data)[x] & 0xffffff;
    }
};

// The rows of `a` that differ from `b`'s, as [first, last]; {-1, -1} when none does.
std::pair<int, int> differingRows(const Picture& a, const Picture& b) {
    std::pair<int, int> rows{-1, -1};
    for (int row = 0; row < a.height(); ++row)
        for (int x = 0; x < a.width(); ++x)
            if (a.rgb(x, row) != b.rgb(x, row)) {
                if (rows.first < 0) rows.first = row;
                rows.second = row;
                break;
            }
    return rows;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(x.name().empty()) << x.why(); }

    // The command with the window, on this test's display.
    std::unique_ptr<Child> start(std::vector<std::string> args, const Child::Env& env = {}) {
        args.insert(args.begin(), {QM_BINARY, "--window"});
        return std::make_unique<Child>(args, x.name(), dir("out"), dir("err"), env);
    }
    unsigned long window() { return x.waitForWindow("Glimmerfold", 10s); }
    // At the window pixel that shows the design point, at the window's size of the moment.
    void click(unsigned long w, int designX, int designY) {
        const auto [px, py] = x.windowPixel(w, designX, designY);
        ASSERT_EQ(runTool({"xdotool", "mousemove", "--window", hex(w), std::to_string(px), std::to_string(py), "click",
                           "1"},
                          x.name()),
                  0);
    }
    void key(const std::string& name) { ASSERT_EQ(runTool({"xdotool", "key", name}, x.name()), 0); }
    std::string capture(unsigned long w, const std::string& name) {
        EXPECT_EQ(runTool({"import", "-window", hex(w), "png24:" + dir(name)}, x.name()), 0);
        return dir(name);
    }
    // What the see-through placeholder of `picture` shows over `under` (by
    // default the black of the cleared view).
    static render::Rgb colourOf(const char* picture, render::Rgb under = {}) {
        const render::Rgb c = render::placeholderColour(picture);
        auto seen = [](int top, int below) {
            return static_cast<std::uint8_t>(std::lround(below + (top - below) * render::kPlaceholderFillAlpha));
        };
        return {seen(c.r, under.r), seen(c.g, under.g), seen(c.b, under.b)};
    }

    Scratch dir;
    XDisplay x;
};

TEST(WindowCommand, WithoutADisplayFailsAtOnceSayingSo) {
    Scratch dir;
    XDisplay x;
    ASSERT_FALSE(x.name().empty()) << x.why();
    struct Case {
        std::string display;
        std::string driver;  // SDL_VIDEODRIVER, when set
        std::string says;
    };
    const std::string none = "quenmorrow: --window needs a display, and there is none (";
    // A driver that draws off screen is no display, even with a real one at hand.
    for (const Case& c : {Case{"", "", none + "DISPLAY is not set)\n"},
                          Case{":987", "", "quenmorrow: --window needs a display, and DISPLAY=:987 cannot be opened"},
                          Case{"", "dummy", none + "SDL_VIDEODRIVER=dummy shows nothing on screen)\n"},
                          Case{x.name(), "offscreen", none + "SDL_VIDEODRIVER=offscreen shows nothing on screen)\n"},
                          Case{x.name(), "dummy", none + "SDL_VIDEODRIVER=dummy shows nothing on screen)\n"}}) {
        SCOPED_TRACE("DISPLAY=" + c.display + " SDL_VIDEODRIVER=" + c.driver);
        Child::Env env;
        if (!c.driver.empty()) env.emplace_back("SDL_VIDEODRIVER", c.driver);
        Child run({QM_BINARY, "--window", "--store", dir("store")}, c.display, dir("out"), dir("err"), env);
        EXPECT_EQ(run.wait(10s), 2);
        EXPECT_LT(run.ran().count(), 2.0);
        EXPECT_THAT(readFile(dir("err")), HasSubstr(c.says));
        EXPECT_THAT(readFile(dir("out")), IsEmpty()) << "nothing ran";
        EXPECT_FALSE(fs::exists(dir("store")));
    }
}

TEST_F(WindowTest, ABadOptionFailsBeforeAnyWindowIsShown) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const Case cases[] = {
        {{"--level", "9"}, "quenmorrow: there is no level 9 (levels are 1 to 6)\n"},
        {{"--level=0"}, "quenmorrow: there is no level 0 (levels are 1 to 6)\n"},
        {{"--snapshots", "/dev/null/shots"}, "quenmorrow: cannot create the snapshot folder /dev/null/shots: "},
        {{"--trace", "/dev/null/trace"}, "quenmorrow: cannot write the trace file /dev/null/trace: Not a directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        std::vector<std::string> args = {"--fresh", "--store", dir("store")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto run = start(args);
        EXPECT_EQ(run->wait(10s), 2);
        EXPECT_THAT(readFile(dir("err")), HasSubstr(c.says));
        EXPECT_FALSE(fs::exists(dir("store")));
    }
    EXPECT_FALSE(x.anyWindowMapped());
}

TEST_F(WindowTest, OpensTitledAtTheDesignSizeAndShowsTheHeadlessFrames) {
    // Level 1 stands still in the background while the window is captured: once
    // with the first instruction's caption over it, once after the caption.
    const std::string script = dir.write("still.txt", "wait 1\nbackground\nwait 2.5\nforeground\n"
                                                      "wait 4\nbackground\nwait 2.5\nforeground\n");
    auto run = start({"--level", "1", "--fresh", "--store", dir("store"), script});
    const unsigned long w = window();
    ASSERT_NE(w, 0u) << readFile(dir("err"));
    EXPECT_EQ(x.title(w), "Glimmerfold");
    EXPECT_EQ(x.width(w), 1024);
    EXPECT_EQ(x.height(w), 768);
    // In the background from 1 s to 3.5 s, and from 7.5 s to 10 s after the start.
    const auto started = std::chrono::steady_clock::now();
    std::this_thread::sleep_until(started + 2200ms);
    const std::string captioned = capture(w, "captioned.png");
    std::this_thread::sleep_until(started + 8700ms);
    const std::string plain = capture(w, "plain.png");
    EXPECT_EQ(run->wait(20s), 0) << readFile(dir("err"));

    headlessTrace({"--level", "1", "--fresh", "--store", dir("store2"), "--trace", dir("trace"),
                   dir.write("snap.txt", "wait 1\nsnapshot " + dir("at1s.png") + "\nwait 4\nsnapshot " +
                                             dir("at5s.png") + "\n")});
    const Picture shown(plain), drawn(dir("at5s.png"));
    ASSERT_TRUE(shown.ok() && drawn.ok());
    ASSERT_EQ(shown.width(), 1024);
    ASSERT_EQ(shown.height(), 768);
    EXPECT_EQ(differingRows(shown, drawn), std::make_pair(-1, -1)) << "the window shows the frame as drawn";

    // The caption is a band over the lower part of the frame; the rest is the frame.
    const Picture withCaption(captioned), under(dir("at1s.png"));
    const auto [first, last] = differingRows(withCaption, under);
    EXPECT_GT(first, 600);
    EXPECT_LT(last, 768 - 40);
}

TEST_F(WindowTest, AClickOnTheTitlesPlayButtonOpensTheLevelSelect) {
    auto run = start({"--fresh", "--store", dir("store"), "--trace", dir("trace")});
    const unsigned long w = window();
    ASSERT_NE(w, 0u) << readFile(dir("err"));
    // Away from the pictures and the caption: the screen's background.
    ASSERT_TRUE(x.waitForPixel(w, 60, 600, colourOf("Ms_Bg.png"), 15s)) << "the title came";
    click(w, 535, 174);
    EXPECT_TRUE(x.waitForPixel(w, 60, 600, colourOf("LS_Background.png"), 5s)) << "the level select came";
    x.close(w);
    EXPECT_EQ(run->wait(10s), 0) << readFile(dir("err"));
    const std::string trace = readFile(dir("trace"));
    EXPECT_THAT(trace, HasSubstr(" sound play \"button_press.mp3\""));
    EXPECT_THAT(trace, HasSubstr(" scene LevelScreen\n"));
    EXPECT_THAT(trace, testing::EndsWith(" app end\n"));
}

TEST_F(WindowTest, ResizedTheFrameFillsTheWindowWithItsShapeKeptAndAClickLandsWhereItIsDrawn) {
    auto run = start({"--fresh", "--store", dir("store"), "--trace", dir("trace")});
    const unsigned long w = window();
    ASSERT_NE(w, 0u) << readFile(dir("err"));
    EXPECT_TRUE(x.resizable(w)) << "a window manager may resize and maximise it";
    ASSERT_TRUE(x.waitForPixel(w, 60, 600, colourOf("Ms_Bg.png"), 15s)) << "the title came";
    const render::Rgb black{};

    // Wider than the frame: 1200 x 900 of it between bars on the left and the right.
    ASSERT_TRUE(x.resize(w, 1600, 900, 5s));
    EXPECT_TRUE(x.waitForPixel(w, 60, 600, colourOf("Ms_Bg.png"), 5s)) << "the title, scaled";
    EXPECT_EQ(x.windowPixel(w, 0, 767), std::make_pair(200, 0));
    EXPECT_EQ(x.rawPixel(w, 100, 450), black);
    EXPECT_EQ(x.rawPixel(w, 1500, 450), black);
    click(w, 535, 174);  // play
    EXPECT_TRUE(x.waitForPixel(w, 60, 600, colourOf("LS_Background.png"), 5s)) << "the level select came";

    // Taller than the frame: 900 x 675 of it between bars above and below.
    ASSERT_TRUE(x.resize(w, 900, 1000, 5s));
    EXPECT_TRUE(x.waitForPixel(w, 60, 600, colourOf("LS_Background.png"), 5s)) << "the level select, scaled";
    EXPECT_EQ(x.windowPixel(w, 0, 767), std::make_pair(0, 162));
    EXPECT_EQ(x.rawPixel(w, 450, 80), black);
    EXPECT_EQ(x.rawPixel(w, 450, 920), black);
    click(w, 212, 368);  // level 1
    EXPECT_TRUE(x.waitForPixel(w, 20, 300, colourOf("NFI_BG.png"), 5s)) << "level 1 came";

    x.close(w);
    EXPECT_EQ(run->wait(10s), 0) << readFile(dir("err"));
    const std::string trace = readFile(dir("trace"));
    EXPECT_THAT(trace, HasSubstr(" scene LevelScreen\n"));
    EXPECT_THAT(trace, HasSubstr(" scene NailFungalInfection\n"));
}

TEST_F(WindowTest, EscapeOpensTheExitPopupTheFocusPausesAndClosingTheWindowEndsTheApp) {
    auto run = start({"--level", "1", "--fresh", "--store", dir("store"), "--trace", dir("trace")});
    const unsigned long w = window();
    ASSERT_NE(w, 0u) << readFile(dir("err"));
    ASSERT_TRUE(x.waitForPixel(w, 20, 300, colourOf("NFI_BG.png"), 10s));
    x.focus(w);
    key("Escape");
    EXPECT_TRUE(x.waitForPixel(w, 20, 300, colourOf("loading_LandScape_background.png", colourOf("NFI_BG.png")), 5s)) << "the popup came";
    // Losing the focus and getting it back: the app's two moments.
    x.unfocus();
    std::this_thread::sleep_for(300ms);
    x.focus(w);
    std::this_thread::sleep_for(300ms);
    x.close(w);
    EXPECT_EQ(run->wait(10s), 0) << readFile(dir("err"));

    std::vector<std::string> wanted = {"store set rectads true", "store flush", "loop stop", "loop start", "app end"};
    std::istringstream lines(readFile(dir("trace")));
    std::string line;
    std::size_t next = 0;
    while (std::getline(lines, line) && next < wanted.size())
        if (line.substr(line.find(' ') + 1) == wanted[next]) ++next;
    EXPECT_EQ(next, wanted.size()) << "missing, in order: " << wanted[std::min(next, wanted.size() - 1)];
    // The window's close loses nothing the game stored.
    EXPECT_THAT(readFile(dir("store")), HasSubstr("rectads"));
    EXPECT_THAT(readFile(dir("store")), HasSubstr("isFirstTime"));
}

// A signal stops a windowed run as it stops a headless one, and the trace is on
// disk while the window plays, not only at its end.
TEST_F(WindowTest, ASignalStopsTheRunWithTheTraceOnDiskWhole) {
    const std::string script = dir.write("long.txt", "wait 600\n");
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        fs::remove(dir("trace"));
        auto run = start({"--fresh", "--store", dir("store"), "--trace", dir("trace"), script});
        bool shown = false;
        for (int i = 0; i < 500 && !shown; ++i) {
            shown = readFile(dir("trace")).find("2.000 log ") != std::string::npos;
            if (!shown) std::this_thread::sleep_for(20ms);
        }
        EXPECT_TRUE(shown) << "the splash's lines reach the file as the window plays";
        run->signal(signal);
        EXPECT_EQ(run->wait(10s), 128 + signal) << readFile(dir("err"));
        const std::string trace = readFile(dir("trace"));
        ASSERT_FALSE(trace.empty());
        EXPECT_EQ(trace.back(), '\n');
        EXPECT_THAT(readFile(dir("err")), HasSubstr("quenmorrow: stopped by SIG"));
    }
}

TEST_F(WindowTest, AFourteenSecondScriptTakesFourteenSecondsAndLeavesTheHeadlessTrace) {
    const std::string script = std::string(QM_TEST_DIR) + "/real-time.txt";
    auto run = start({"--fresh", "--store", dir("store"), "--trace", dir("trace"), script});
    EXPECT_EQ(run->wait(30s), 0) << readFile(dir("err"));
    EXPECT_GT(run->ran().count(), 14.0);
    EXPECT_LT(run->ran().count(), 15.0);
    EXPECT_THAT(readFile(dir("err")), Not(HasSubstr("late")));
    const std::string headless = headlessTrace({"--fresh", "--store", dir("store2"), script});
    EXPECT_EQ(readFile(dir("trace")), headless);
}

TEST_F(WindowTest, SpeaksTheTextsAndPlaysTheSoundsThatExistWithTheTraceUnchanged) {
    // A voice that writes down what it is given, and a sound device that writes
    // to a file; the one sound of the run is a real file in the second asset root.
    const std::string bin = dir("bin");
    fs::create_directories(bin);
    std::ofstream(bin + "/espeak-ng") << "#!/bin/sh\ncat >> \"$QM_SPOKEN\"; echo >> \"$QM_SPOKEN\"\n";
    fs::permissions(bin + "/espeak-ng", fs::perms::owner_all);
    const std::string withSound = dir("assets");
    fs::create_directories(withSound);
    fs::copy_file(std::string(QM_SOURCE_DIR) + "/assets/assets.tsv", withSound + "/assets.tsv");
    {
        // Half a second of a tone, as a WAV file under the name the game plays.
        std::ofstream wav(withSound + "/pop_13.mp3", std::ios::binary);
        const std::uint32_t samples = 22050, bytes = samples * 2;
        auto u32 = [&](std::uint32_t v) { wav.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { wav.write(reinterpret_cast<const char*>(&v), 2); };
        wav << "RIFF";
        u32(36 + bytes);
        wav << "WAVEfmt ";
        u32(16), u16(1), u16(1), u32(44100), u32(88200), u16(2), u16(16);
        wav << "data";
        u32(bytes);
        for (std::uint32_t i = 0; i < samples; ++i) u16(i % 100 < 50 ? 8000 : static_cast<std::uint16_t>(-8000));
    }
    const std::string script = dir.write("pick.txt", "wait 1\ndown 929 321\nwait 0.5\n");  // the jug: "pop_13.mp3"
    const std::string headless =
        headlessTrace({"--level", "1", "--fresh", "--store", dir("store0"), "--assets", withSound, script});

    struct Case {
        const char* what;
        std::string path;
        std::string assets;
        bool speaks, sounds;
    };
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    for (const Case& c : {Case{"voice and sound", bin + ":" + path, withSound, true, true},
                          Case{"neither", "/nonexistent", std::string(QM_SOURCE_DIR) + "/assets", false, false}}) {
        SCOPED_TRACE(c.what);
        fs::remove(dir("spoken"));
        fs::remove(dir("audio.raw"));
        auto run = start({"--level", "1", "--fresh", "--store", dir("store"), "--trace", dir("trace"), "--assets",
                          c.assets, script},
                         {{"PATH", c.path}, {"QM_SPOKEN", dir("spoken")}, {"SDL_AUDIODRIVER", "disk"},
                          {"SDL_DISKAUDIOFILE", dir("audio.raw")}});
        EXPECT_EQ(run->wait(20s), 0) << readFile(dir("err"));
        EXPECT_EQ(readFile(dir("trace")), headless) << "the trace records the sounds either way";
        EXPECT_EQ(readFile(dir("spoken")), c.speaks ? "Wash The Leg\n" : "");
        const std::string audio = readFile(dir("audio.raw"));
        EXPECT_EQ(audio.find_first_not_of('\0') != std::string::npos, c.sounds) << audio.size() << " bytes of sound";
        if (!c.sounds) {
            EXPECT_THAT(readFile(dir("err")), IsEmpty()) << "no voice and no sound files: nothing to say";
        }
    }
}

// Level 1's own playthrough, cut to its first minute.
std::string firstMinuteOfLevel1() {
    const std::string all = readFile(std::string(QM_SOURCE_DIR) + "/playthroughs/level1.txt");
    std::string cut;
    std::int64_t frames = 0;
    for (std::size_t from = 0; from < all.size() && frames < 3600;) {
        const std::size_t to = all.find("\n# ", from + 1);
        const std::string more = cut + all.substr(from, to == std::string::npos ? std::string::npos : to + 1 - from);
        host::Options o;
        o.level = 1;
        host::Host h(o);
        h.run(more);
        if (h.clockFrames() > 3600) break;
        cut = more;
        frames = h.clockFrames();
        from = to == std::string::npos ? all.size() : to + 1;
    }
    return cut + "frames " + std::to_string(3600 - frames) + "\n";
}

TEST_F(WindowTest, NoFrameIsLateOverAMinuteOfALevel) {
    const std::string script = dir.write("minute.txt", firstMinuteOfLevel1());
    auto run = start({"--level", "1", "--fresh", "--store", dir("store"), "--trace", dir("trace"), script});
    EXPECT_EQ(run->wait(90s), 0) << readFile(dir("err"));
    EXPECT_GT(run->ran().count(), 60.0);
    EXPECT_THAT(readFile(dir("err")), Not(HasSubstr("late")));
    EXPECT_EQ(readFile(dir("trace")), headlessTrace({"--level", "1", "--fresh", "--store", dir("store2"), script}));
}

}  // namespace
}  // namespace wintest
