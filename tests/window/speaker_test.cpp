// The window's voice: one text at a time, a new one cutting off the one still
// being spoken before its own starts.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "child.h"
#include "host/window/speaker.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using wintest::readFile;

namespace {

// Waits until the log holds `text`; the log as it stands then.
std::string waitFor(const fs::path& log, const std::string& text) {
    const auto until = std::chrono::steady_clock::now() + 10s;
    std::string now = readFile(log);
    while (now.find(text) == std::string::npos && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(10ms);
        now = readFile(log);
    }
    return now;
}

class SpeakerTest : public ::testing::Test {
protected:
    // A voice that takes ten seconds over any text and writes down when it
    // begins a text and when it is stopped.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("qm_speaker_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        voice_ = dir_ / "voice";
        log_ = dir_ / "log";
        std::ofstream(voice_) << "#!/bin/sh\n"
                                 "text=$(cat)\n"
                                 "trap 'kill $!; echo \"end $text\" >> " << log_.string() << "; exit 0' TERM\n"
                                 "echo \"begin $text\" >> " << log_.string() << "\n"
                                 "sleep 10 &\n"
                                 "wait\n";
        fs::permissions(voice_, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_, voice_, log_;
};

TEST_F(SpeakerTest, ANewTextStopsTheVoiceStillSpeakingBeforeItStartsItsOwn) {
    window::Speaker speaker(voice_.string());
    speaker.say("Wash The Leg");
    const pid_t first = speaker.speaking();
    ASSERT_NE(first, 0);
    ASSERT_EQ(waitFor(log_, "begin Wash The Leg\n"), "begin Wash The Leg\n");

    speaker.say("Dry The Leg");
    EXPECT_NE(speaker.speaking(), 0);
    EXPECT_NE(speaker.speaking(), first);
    // The first voice has ended by the time the second begins: never two at once.
    EXPECT_EQ(waitFor(log_, "begin Dry The Leg\n"), "begin Wash The Leg\nend Wash The Leg\nbegin Dry The Leg\n");

    speaker.stop();
    EXPECT_EQ(speaker.speaking(), 0);
    EXPECT_EQ(readFile(log_), "begin Wash The Leg\nend Wash The Leg\nbegin Dry The Leg\nend Dry The Leg\n");
}

}  // namespace
