// The sanitizer build's window: a run ends with no leak report and its own exit
// status, though the system's D-Bus library leaks under SDL's start-up; the
// suppression is that narrow, so a leak of the project's still fails the run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "child.h"
#include "x_display.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;
using wintest::readFile;

namespace {

class SanitizedWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(x.name().empty()) << x.why();
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }

    wintest::XDisplay x;
    fs::path dir_ = fs::temp_directory_path() / ("qm_leaks_" + std::to_string(::getpid()));
};

TEST_F(SanitizedWindow, AHalfSecondScriptEndsWithoutALeakReport) {
    std::ofstream(file("half.txt")) << "wait 0.5\n";
    wintest::Child run({QM_BINARY, "--window", "--fresh", "--store", file("store"), "--trace", file("trace"),
                        file("half.txt")},
                       x.name(), "", file("err"));
    EXPECT_EQ(run.wait(60s), 0) << readFile(file("err"));
    EXPECT_THAT(readFile(file("err")), Not(HasSubstr("LeakSanitizer")));
    EXPECT_THAT(readFile(file("trace")), HasSubstr(" scene StartScreen\n"));
}

TEST_F(SanitizedWindow, ALeakOfOurOwnBesideTheSameStartUpStillFails) {
    struct Case {
        const char* what;
        wintest::Child::Env env;
        bool systemLeakShown;
    };
    // The second run drops the suppressions, to show that the same start-up does
    // leak in the system's library and that the first run let only that through.
    for (const Case& c : {Case{"with the project's suppressions", {}, false},
                          Case{"without them", {{"LSAN_OPTIONS", ""}}, true}}) {
        SCOPED_TRACE(c.what);
        wintest::Child run({QM_LEAKER}, x.name(), "", file("err"), c.env);
        EXPECT_NE(run.wait(60s), 0);
        const std::string err = readFile(file("err"));
        EXPECT_THAT(err, HasSubstr("Direct leak of 4321 byte(s)"));
        EXPECT_EQ(err.find("libdbus-1.so") != std::string::npos, c.systemLeakShown) << err;
    }
}

}  // namespace
