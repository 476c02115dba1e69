#pragma once
// What every level's tests share: the level started through the host as
// `--level N` does, the project's playthrough cut at a section, what the run
// recorded in the trace, and the two whole runs every level must survive (from
// the build to the completion popup, and from the level select through replay).
// Each level's own header names its class, its playthrough and its extras.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/globals.h"
#include "common/one_frame_each.h"
#include "engine/engine.h"
#include "host/host.h"
#include "overlays/setting_penal.h"

namespace leveltest {

inline std::string readPlaythrough(int level) {
    std::ifstream in(std::string(QM_SOURCE_DIR) + "/playthroughs/level" + std::to_string(level) + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// `all` up to the start of the section whose comment starts with `header`;
// npos (and a failure) when there is none.
inline std::size_t sectionStart(const std::string& all, std::string_view header) {
    const std::size_t at = all.find("\n" + std::string(header));
    EXPECT_NE(at, std::string::npos) << "no section " << header;
    return at;
}

// `all` up to the section whose comment starts with `header`, plus that
// section's first `wait`: the step is then on and its tool rests where the
// section's first touch expects it. What follows goes to `rest`.
inline std::string throughFirstWait(const std::string& all, std::string_view header, std::string* rest = nullptr) {
    const std::size_t at = sectionStart(all, header);
    if (at == std::string::npos) return {};
    const std::size_t wait = all.find("\nwait ", at + 1);
    const std::size_t end = all.find('\n', wait + 1) + 1;
    if (rest) *rest = all.substr(end);
    return all.substr(0, end);
}

// `all` up to the section whose comment starts with `header`, that section
// not played; the section on goes to `rest`.
inline std::string upToSection(const std::string& all, std::string_view header, std::string* rest = nullptr) {
    const std::size_t at = sectionStart(all, header);
    if (at == std::string::npos) return {};
    if (rest) *rest = all.substr(at + 1);
    return all.substr(0, at + 1);
}

// A design point as script coordinates.
inline std::string at(engine::Vec2 p) {
    std::ostringstream s;
    s << p.x << ' ' << p.y;
    return s.str();
}

// A trace line is "<seconds> <kind> <what...>".
inline std::string_view untimed(std::string_view line) { return line.substr(line.find(' ') + 1); }
inline std::string_view kindOf(std::string_view line) {
    const auto rest = untimed(line);
    return rest.substr(0, rest.find(' '));
}
inline double secondsOf(std::string_view line) { return std::stod(std::string(line.substr(0, line.find(' ')))); }
inline bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// Index of the first line from m on that reads exactly `what`, or the end.
inline std::size_t firstLine(const std::vector<std::string>& lines, std::size_t m, std::string_view what) {
    for (std::size_t i = m; i < lines.size(); ++i)
        if (untimed(lines[i]) == what) return i;
    return lines.size();
}

// Time stamp of the first line from m on that starts with `start`, or -1.
inline double firstTime(const std::vector<std::string>& lines, std::size_t m, std::string_view start) {
    for (std::size_t i = m; i < lines.size(); ++i)
        if (startsWith(untimed(lines[i]), start)) return secondsOf(lines[i]);
    return -1;
}

// What one level's whole run says and how the level select reaches it: the
// data the shared whole-run checks read.
template <class Level>
struct WholeRun {
    std::string scene;                 // the class name a fade to the level reports
    std::vector<std::string> spoken;   // every text of the playthrough, in order
    std::string firstSpokenAt;         // time stamp of text 1 when the level is the first scene
    std::string toPage;                // from the title's play button to the page holding the button
    std::string button;                // the level button's tap
    std::size_t spokenByReplay = 1;    // texts the replayed level has said when its fade has ended
    void (*fresh)(const Level&) = nullptr;     // more of a newly built level's state
    void (*finished)(const Level&) = nullptr;  // more of the state once the popup is open
};

template <class Level, int Number>
class LevelTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    void start(host::Options options = {}, bool asLevel = true) {
        host_.reset();
        if (asLevel) options.level = Number;
        host_ = std::make_unique<host::Host>(std::move(options));
        ASSERT_TRUE(host_->start()) << host_->error();
    }

    void play(std::string_view script) { ASSERT_EQ(host_->run(script, "test"), 0) << host_->error(); }

    // Plays `script` with `check` after every frame (a drag counts as one), until
    // the script ends or `check` says false.
    template <class Check>
    void playWatching(std::string_view script, Check check) {
        for (const OneFrame& one : oneFrameEach(std::string(script))) {
            const int status = host_->run(one.command + "\n", "test");
            EXPECT_EQ(status, 0) << host_->error();
            if (status != 0 || !check()) return;
        }
    }

    Level& level() const {
        engine::Scene* scene = engine::Director::get().getRunningScene();
        auto* found = scene && !scene->getChildren().empty() ? dynamic_cast<Level*>(scene->getChildren().front())
                                                             : nullptr;
        EXPECT_NE(found, nullptr) << "level " << Number << " is not running";
        if (!found) std::abort();
        return *found;
    }

    // Trace lines from a mark on: mark(), play, then since(m).
    std::size_t mark() const { return host_->traceLines().size(); }
    std::vector<std::string> since(std::size_t m, std::string_view kind = {}) const {
        const std::vector<std::string> all = host_->traceLines();
        std::vector<std::string> out;
        for (std::size_t i = m; i < all.size(); ++i)
            if (kind.empty() || kindOf(all[i]) == kind) out.push_back(all[i]);
        return out;
    }
    // How many lines since m read exactly `what` after their time stamp.
    std::size_t countOf(std::size_t m, std::string_view what) const {
        std::size_t n = 0;
        for (const std::string& line : since(m))
            if (untimed(line) == what) ++n;
        return n;
    }
    // Lines since m that start with `start` after their time stamp (sound lines end in their id).
    std::size_t countStarting(std::size_t m, std::string_view start) const {
        std::size_t n = 0;
        for (const std::string& line : since(m))
            if (startsWith(untimed(line), start)) ++n;
        return n;
    }
    // Sounds played since m with this file.
    std::size_t sounds(std::size_t m, std::string_view file) const {
        return countStarting(m, "sound play \"" + std::string(file) + "\"");
    }
    // The texts handed to the activity to be spoken, in order.
    std::vector<std::string> spoken(std::size_t m = 0) const {
        std::vector<std::string> out;
        const std::string call = "PlayTextToSpeech \"";
        for (const std::string& line : since(m, "activity")) {
            const auto pos = line.find(call);
            if (pos != std::string::npos)
                out.push_back(line.substr(pos + call.size(), line.size() - pos - call.size() - 1));
        }
        return out;
    }

    static std::string_view untimed(std::string_view line) { return leveltest::untimed(line); }
    static std::string_view kindOf(std::string_view line) { return leveltest::kindOf(line); }

    // `what` (a whole line after its time stamp) was recorded n times since m,
    // and no longer line starting with it slipped in.
    void expectTimes(std::size_t m, std::string_view what, std::size_t n) const {
        EXPECT_EQ(countOf(m, what), n) << what;
        EXPECT_EQ(countStarting(m, what), n) << what;
    }

    // The back key opens the exit popup and its yes is tapped `after` s later: the
    // level fades out towards the level select and runs on until the fade ends.
    void tapExitYesAfter(double after) {
        play("key back\nwait " + std::to_string(after) + "\ntap 906 544\n");
        ASSERT_TRUE(engine::Director::get().isFading());
    }
    // Looped effects that still play, whoever started them.
    static std::size_t loopsPlaying() { return engine::Director::get().audio().playing().size(); }

    // The loops that the level starts while it fades out (`startLoops` starts them
    // as the level's steps do and gives the ids of those still playing) stop when
    // the level leaves, each once, and nothing of the level plays on over the
    // level select.
    void expectLoopsStartedInTheExitFadeToStop(const std::function<std::vector<unsigned>(Level&)>& startLoops) {
        Level& l = level();
        tapExitYesAfter(0.5);
        const std::size_t m = mark();
        const std::vector<unsigned> ids = startLoops(l);
        ASSERT_EQ(loopsPlaying(), ids.size());
        play("wait 1\n");
        EXPECT_EQ(countOf(m, "scene LevelScreen"), 1u);
        EXPECT_EQ(loopsPlaying(), 0u);
        for (unsigned id : ids) expectTimes(m, "sound stop id=" + std::to_string(id), 1);
    }

    // `before`, then one stray touch (`touch` writes it from the level as it stands
    // then), then `after`: the touch takes up nothing, and the level plays on to its
    // popup saying `texts`, the whole run's texts.
    void expectAStrayTouchTakesNothing(std::string_view what, std::string_view before,
                                       const std::function<std::string(Level&)>& touch, std::string_view after,
                                       const std::vector<std::string>& texts) {
        SCOPED_TRACE(what);
        start();
        play(before);
        const std::size_t m = mark();
        play(touch(level()));
        EXPECT_EQ(sounds(m, "pop_13.mp3"), 0u) << "the stray touch took something up";
        play(after);
        EXPECT_THAT(spoken(), ::testing::ElementsAreArray(texts));
        EXPECT_TRUE(level().settingPanel->isCompletePopupOpen());
        expectTimes(0, "activity showInterstitial", 1);
    }

    // The level started as the first scene and played by `script` to its end.
    void expectRunToThePopup(std::string_view script, const WholeRun<Level>& run) {
        play(script);
        EXPECT_THAT(spoken(), ::testing::ElementsAreArray(run.spoken));
        expectTimes(0, "activity showInterstitial", 1);  // one completion popup
        EXPECT_THAT(host_->linesOf("error"), ::testing::IsEmpty());
        EXPECT_TRUE(level().settingPanel->isCompletePopupOpen());
        if (run.finished) run.finished(level());
        // Every text cuts off the one before it.
        expectTimes(0, "activity StopTextToSpeech", run.spoken.size());
        const std::vector<std::string> calls = host_->linesOf("activity");
        ASSERT_GE(calls.size(), 2u);
        ASSERT_FALSE(run.spoken.empty());
        EXPECT_EQ(calls[1], run.firstSpokenAt + " activity PlayTextToSpeech \"" + run.spoken.front() + "\"");
    }

    // The level entered from the level select, played by `script` to its end,
    // replayed from the popup and played to its end once more: the same texts,
    // one popup a run, and the replay a new level in its first state.
    void expectEnteredAndReplayed(std::string_view script, const WholeRun<Level>& run) {
        using ::testing::ElementsAreArray;
        using ::testing::IsEmpty;
        start({}, /*asLevel=*/false);
        play("wait 6\ntap 535 174\nwait 1\n" + run.toPage);  // splash, the title's play button, the page
        const std::size_t picked = mark();
        play(run.button + "wait 1.2\n");  // the button's 0.5 s, then a 0.5 s fade
        const std::size_t entered = firstLine(host_->traceLines(), picked, "fade 0.5 " + run.scene);
        ASSERT_LT(entered, host_->traceLines().size()) << "button " << Number << " did not open level " << Number;
        EXPECT_EQ(whichLevelSelected, Number);
        if (run.fresh) run.fresh(level());

        play(script);
        EXPECT_THAT(spoken(picked), ElementsAreArray(run.spoken));
        expectTimes(entered, "activity showInterstitial", 1);
        EXPECT_THAT(host_->linesOf("error"), IsEmpty());
        Level* first = &level();
        ASSERT_TRUE(first->settingPanel->isCompletePopupOpen());
        if (run.finished) run.finished(*first);

        const std::size_t replayed = mark();
        play("tap 506 212\nwait 1.2\n");
        expectTimes(replayed, "fade 0.5 " + run.scene, 1);
        Level& again = level();
        EXPECT_NE(&again, first);
        EXPECT_FALSE(again.settingPanel->isCompletePopupOpen());
        if (run.fresh) run.fresh(again);
        ASSERT_LE(run.spokenByReplay, run.spoken.size());
        const auto replaySaid = run.spoken.begin() + static_cast<std::ptrdiff_t>(run.spokenByReplay);
        EXPECT_THAT(spoken(replayed), ElementsAreArray(run.spoken.begin(), replaySaid));

        // The new level plays through as the first did.
        const std::size_t second = mark();
        play(script);
        EXPECT_THAT(spoken(second), ElementsAreArray(replaySaid, run.spoken.end()));
        EXPECT_THAT(spoken(replayed), ElementsAreArray(run.spoken));
        expectTimes(second, "activity showInterstitial", 1);
        EXPECT_TRUE(level().settingPanel->isCompletePopupOpen());
        if (run.finished) run.finished(level());
        EXPECT_THAT(host_->linesOf("error"), IsEmpty());
    }

    std::unique_ptr<host::Host> host_;
};

}  // namespace leveltest
