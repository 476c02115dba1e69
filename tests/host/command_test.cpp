// The `quenmorrow` command: options, script sources, trace output (streamed as the
// run goes), exit statuses, the store file across runs and a store file that must
// not be touched.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <sstream>
#include <streambuf>

#include <sys/resource.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/fifo_watchdog.h"
#include "common/unreadable.h"
#include "host/command.h"
#include "host/output.h"

namespace fs = std::filesystem;

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// A scratch folder per test, removed afterwards.
class CommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("qm_cmd_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }
    static std::string read(const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    struct Result {
        int status;
        std::string out;
        std::string err;
    };
    // `input` is standard input, read from a file as `quenmorrow - < FILE` does.
    Result run(std::vector<std::string> args, const std::string& input = {}) {
        const int in = ::open(write("standard-input", input).c_str(), O_RDONLY);
        std::ostringstream out, err;
        const int status = host::runCommand(args, in, out, err);
        ::close(in);
        return {status, out.str(), err.str()};
    }
    // Most runs should not touch the user's own store.
    Result runWithStore(std::vector<std::string> args, const std::string& input = {}) {
        args.insert(args.begin(), {"--store", path("store")});
        return run(std::move(args), input);
    }

    fs::path dir_;
};

TEST(CommandLineTest, ReadsEveryOption) {
    host::CommandLine cl;
    ASSERT_EQ(host::parseCommandLine({"--level", "3", "--store", "s.txt", "--fresh", "--scale-rate", "0.9",
                                      "--banner-top", "--no-activity", "--assets", "a", "--trace", "t.txt",
                                      "--snapshots", "snaps", "play.txt"},
                                     cl),
              "");
    EXPECT_EQ(cl.options.level, 3);
    EXPECT_EQ(cl.options.storePath, "s.txt");
    EXPECT_TRUE(cl.storeGiven);
    EXPECT_TRUE(cl.options.fresh);
    EXPECT_FLOAT_EQ(cl.options.scaleRate, 0.9f);
    EXPECT_TRUE(cl.options.bannerTop);
    EXPECT_FALSE(cl.options.activity);
    EXPECT_EQ(cl.options.assetRoot, "a");
    EXPECT_EQ(cl.tracePath, "t.txt");
    EXPECT_EQ(cl.options.snapshotsDir, "snaps");
    EXPECT_EQ(cl.script, "play.txt");

    host::CommandLine defaults;
    ASSERT_EQ(host::parseCommandLine({}, defaults), "");
    EXPECT_FALSE(defaults.options.level);
    EXPECT_FLOAT_EQ(defaults.options.scaleRate, 1.0f);
    EXPECT_FALSE(defaults.options.bannerTop);
    EXPECT_TRUE(defaults.options.activity);
    EXPECT_FALSE(defaults.options.fresh);
    EXPECT_EQ(defaults.script, "");

    host::CommandLine joined;
    ASSERT_EQ(host::parseCommandLine({"--level=2", "--scale-rate=0.5", "-"}, joined), "");
    EXPECT_EQ(joined.options.level, 2);
    EXPECT_FLOAT_EQ(joined.options.scaleRate, 0.5f);
    EXPECT_EQ(joined.script, "-");
}

TEST(CommandLineTest, RefusesBadArguments) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--level"}, "--level needs a level number"},
        {{"--level", "two"}, "--level takes a level number, not 'two'"},
        {{"--scale-rate", "x"}, "--scale-rate takes a number"},
        {{"--store"}, "--store needs a file"},
        {{"--store", ""}, "--store needs a file"},
        {{"--trace", ""}, "--trace needs a file"},
        {{"--trace="}, "--trace needs a file"},
        {{"--assets", ""}, "--assets needs a folder"},
        {{"--fresh=yes"}, "--fresh takes no value"},
        {{"a.txt", "b.txt"}, "more than one script"},
    };
    for (const auto& c : cases) {
        host::CommandLine cl;
        EXPECT_THAT(host::parseCommandLine(c.args, cl), HasSubstr(c.says)) << c.args[0];
    }
}

TEST_F(CommandTest, HelpAndVersionSucceedAndUsageErrorsExitTwo) {
    auto help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, StartsWith("Usage: quenmorrow [options] [SCRIPT]"));

    auto version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_THAT(version.out, StartsWith("quenmorrow "));

    auto bad = run({"--bogus"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_THAT(bad.err, HasSubstr("quenmorrow: unknown option --bogus"));
    EXPECT_EQ(bad.out, "");

    auto missing = runWithStore({path("no-such-script.txt")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_THAT(missing.err, HasSubstr("cannot read the script"));

    for (const char* level : {"0", "7"}) {
        auto r = runWithStore({"--level", level, "-"}, "wait 1\n");
        EXPECT_EQ(r.status, 2) << level;
        EXPECT_THAT(r.err, HasSubstr("there is no level")) << level;
        EXPECT_EQ(r.out, "") << "nothing runs after a usage error";
    }
}

TEST_F(CommandTest, ScriptErrorNamesFileAndLineAndRunsNothingPastIt) {
    const auto script = write("bad.txt", "wait 1\n# fine so far\n\ntap 1 2 3\nwait 100\n");
    auto r = runWithStore({script});
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, HasSubstr(script + ":4: wrong number of arguments for tap"));
    // The trace up to the faulty line is still written; nothing after it ran.
    EXPECT_THAT(r.out, HasSubstr("0.000 scene StartScreen"));
    EXPECT_THAT(r.out, Not(HasSubstr("scene MainScreen")));

    auto fromStdin = runWithStore({"-"}, "frames 3\nfly away\n");
    EXPECT_EQ(fromStdin.status, 2);
    EXPECT_THAT(fromStdin.err, HasSubstr("-:2: unknown command 'fly'"));
}

TEST_F(CommandTest, CleanRunExitsZeroAndTraceFileTakesTheTrace) {
    auto toStdout = runWithStore({"--fresh", "-"}, "wait 6\n");
    EXPECT_EQ(toStdout.status, 0) << toStdout.err;
    EXPECT_THAT(toStdout.out, HasSubstr("5.800 scene MainScreen"));

    const auto traceFile = path("trace.txt");
    auto toFile = runWithStore({"--fresh", "--trace", traceFile, "-"}, "wait 6\n");
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(read(traceFile), toStdout.out);

}

// The system's reason, and never a wait: a FIFO nobody reads is refused at once.
TEST_F(CommandTest, ATraceFileThatCannotBeOpenedSaysWhy) {
    fs::create_directories(path("folder"));
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
    struct Case {
        std::string trace;
        const char* says;
    };
    const Case cases[] = {
        {path("no/such/dir/trace.txt"), "No such file or directory"},
        {path("folder"), "Is a directory"},
        {path("fifo"), "it is a FIFO that nobody reads"},
    };
    for (const auto& c : cases) {
        auto r = runWithStore({"--trace", c.trace, "-"}, "wait 1\n");
        EXPECT_EQ(r.status, 2) << c.trace;
        EXPECT_THAT(r.err, HasSubstr("quenmorrow: cannot write the trace file " + c.trace + ": " + c.says));
    }
}

// A full disk is no usage error: the run ends with 1 and the reason, as soon as
// it is noticed (the script would play for hours of the machine's time).
TEST_F(CommandTest, ATraceThatCannotBeWrittenEndsTheRunWithOneAndTheReason) {
    auto r = runWithStore({"--trace", "/dev/full", "-"}, "wait 6\nwait 100000000\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "quenmorrow: cannot write the trace to the trace file /dev/full: No space left on device\n");
}

// Same path, same file by another name (a link, another spelling of the path),
// or standard output where the trace goes: refused before anything is written.
TEST_F(CommandTest, AnOutputThatIsAnInputOrAnotherOutputIsAUsageError) {
    const std::string script = "wait 6\n";
    const std::string held = "bool\tmine\ttrue\n";
    const auto s = write("s.txt", script);
    const auto store = write("store", held);
    fs::create_symlink("s.txt", path("link.txt"));
    const auto outFile = write("out.txt", "");
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const Case cases[] = {
        {{"--store", store, "--trace", s, s}, "the trace file " + s + " is the same file as the script " + s},
        {{"--store", store, "--trace", path("./s.txt"), s}, " is the same file as the script "},
        {{"--store", store, "--trace", path("link.txt"), s}, " is the same file as the script "},
        {{"--store", store, "--trace", store, s}, "the trace file " + store + " is the same file as the store " + store},
        {{"--store", s, s}, "the store " + s + " is the same file as the script " + s},
        {{"--store", path("link.txt"), s}, " is the same file as the script "},
        {{"--store", outFile, s}, "standard output (where the trace goes) is the same file as the store " + outFile},
    };
    for (const auto& c : cases) {
        const int fd = ::open(outFile.c_str(), O_WRONLY | O_APPEND);
        ASSERT_GE(fd, 0);
        std::string err;
        int status = 0;
        {
            host::FdOutput stdoutFd(fd, true);
            std::ostream out(&stdoutFd);
            std::ostringstream errs;
            status = host::runCommand(c.args, -1, out, errs);
            err = errs.str();
        }
        EXPECT_EQ(status, 2) << c.says;
        EXPECT_THAT(err, HasSubstr(c.says));
        EXPECT_EQ(read(s), script) << c.says;
        EXPECT_EQ(read(store), held) << c.says;
        EXPECT_EQ(read(outFile), "") << c.says;
    }
    // A trace and a store that are different files are no clash, nor are
    // standard input and output that are both the terminal or /dev/null.
    EXPECT_EQ(run({"--store", store, "--trace", path("trace.txt"), s}).status, 0);
}

// A usage error found late would empty the trace file first.
TEST_F(CommandTest, EveryOptionIsCheckedBeforeTheTraceFileIsOpened) {
    const auto trace = write("trace.txt", "an earlier trace\n");
    const auto notAFolder = write("file", "");
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--level", "9", "--trace", trace, "-"},
             {"--snapshots", notAFolder + "/snaps", "--trace", trace, "-"},
         }) {
        auto r = runWithStore(args, "wait 1\n");
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_EQ(read(trace), "an earlier trace\n") << args[0];
    }
}

// What a Host keeps for tests, the command writes as the run goes.
TEST_F(CommandTest, TheStreamedTraceIsTheKeptTraceByteForByte) {
    struct Case {
        const char* script;
        std::optional<int> level;
    };
    const Case cases[] = {{"playthroughs/demo.txt", std::nullopt}, {"playthroughs/level1.txt", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string file = std::string(QM_SOURCE_DIR) + "/" + c.script;
        host::Options options;
        options.level = c.level;
        std::string kept;
        {
            host::Host h(options);
            ASSERT_EQ(h.run(read(file), file), 0) << h.error();
            kept = h.trace();
        }
        std::vector<std::string> args = {"--fresh", file};
        if (c.level) args.insert(args.begin(), {"--level", std::to_string(*c.level)});
        auto r = runWithStore(args);
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_GT(kept.size(), 1000u);
        EXPECT_EQ(r.out, kept);
    }
}

// Takes what it is given and keeps nothing.
struct Discard : std::streambuf {
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The peak resident memory, in kilobytes, of the command run in a child process
// on `script` (a file); -1 if the run did not exit with `wanted`.
long peakKilobytes(const std::string& storePath, const std::string& script, int wanted = 0) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        Discard discard;
        std::ostream out(&discard);
        std::ostringstream err;
        std::_Exit(host::runCommand({"--store", storePath, "--fresh", script}, -1, out, err));
    }
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == wanted ? usage.ru_maxrss : -1;
}

// A hundred times the run, in which the title logs its banner line twice a second:
// kept in memory, the longer trace alone would be some 6 MB.
TEST_F(CommandTest, ALongRunPeaksNoHigherThanAShortOne) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer holds freed memory back by design, so peaks grow with any run";
#endif
    const long shortRun = peakKilobytes(path("store"), write("short.txt", "wait 6\nwait 600\n"));
    const long longRun = peakKilobytes(path("store"), write("long.txt", "wait 6\nwait 60000\n"));
    ASSERT_GT(shortRun, 0);
    ASSERT_GT(longRun, 0);
    RecordProperty("short_run_peak_kb", std::to_string(shortRun));
    RecordProperty("long_run_peak_kb", std::to_string(longRun));
    std::printf("peak memory: %ld KB for 600 s, %ld KB for 60000 s\n", shortRun, longRun);
    EXPECT_LE(longRun, shortRun + 1024);
}

TEST_F(CommandTest, WithoutScriptPlaysTheDemo) {
    auto r = runWithStore({"--fresh"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("0.000 scene StartScreen"));
    EXPECT_THAT(r.out, HasSubstr("5.800 scene MainScreen"));
    EXPECT_THAT(r.out, HasSubstr("scene LevelScreen"));
    EXPECT_THAT(r.out, HasSubstr("fade 0.5 MainScreen"));
    EXPECT_THAT(r.out, Not(HasSubstr(" error ")));
}

TEST_F(CommandTest, FreshInstallThenLaterRunShareTheStoreFile) {
    const auto store = path("store");
    std::ofstream(store) << "left over from an earlier install\n";

    auto first = run({"--store", store, "--fresh", "-"}, "wait 1\n");
    EXPECT_EQ(first.status, 0) << first.err << first.out;
    EXPECT_THAT(first.out, HasSubstr("0.000 store set isFirstTime true"));
    EXPECT_TRUE(fs::exists(store));

    auto later = run({"--store", store, "-"}, "wait 1\n");
    EXPECT_EQ(later.status, 0) << later.err << later.out;
    EXPECT_THAT(later.out, Not(HasSubstr("isFirstTime")));
    EXPECT_THAT(later.out, HasSubstr("0.000 store set rectads false"));
}

// Each flush writes a file of its own beside the store and renames it over the
// store: the store keeps its permissions, and a run leaves nothing beside it.
TEST_F(CommandTest, AStoreKeepsItsPermissionsAndARunLeavesNothingBesideIt) {
    const auto store = write("store", "bool\tisFirstTime\ttrue\n");
    ASSERT_EQ(::chmod(store.c_str(), 0600), 0);
    auto r = run({"--store", store, "-"}, "wait 6\n");
    EXPECT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_THAT(r.out, HasSubstr("5.800 store flush"));
    EXPECT_THAT(read(store), HasSubstr("bool\trectads\tfalse\n"));
    struct stat st {};
    ASSERT_EQ(::stat(store.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
        if (entry.path().filename().string().rfind("store", 0) == 0) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"store"});
}

TEST_F(CommandTest, DamagedStoreFileIsAnErrorLineAndExitOne) {
    const auto store = write("store", "\x01\x02 this is not a store\n");
    auto r = run({"--store", store, "-"}, "wait 6\n");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_THAT(r.out, HasSubstr("0.000 error"));
    EXPECT_THAT(r.out, HasSubstr(store));
    // The game still runs on.
    EXPECT_THAT(r.out, HasSubstr("5.800 scene MainScreen"));
}

// The splash and the title each flush: both are refused, and the file is left
// byte for byte as it was.
TEST_F(CommandTest, AStoreThatCannotBeReadSurvivesTheRunUntouched) {
    const std::string held = "bool\tisFirstTime\ttrue\nbool\tmine\ttrue\nfloat\tscaleRate\t0.75\n";
    const auto store = write("store", held);
    Result r{};
    const bool ran = testfiles::whileUnreadable(store, [&] { r = run({"--store", store, "-"}, "wait 6\n"); });
    if (!ran) GTEST_SKIP() << testfiles::kStillReadable;

    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_THAT(r.out, HasSubstr("0.000 error cannot read store file \"" + store + "\": Permission denied\n"));
    const std::string refused = "error cannot write store file \"" + store + "\": it could not be read, so it is left as it was\n";
    EXPECT_THAT(r.out, HasSubstr("0.000 " + refused + "0.000 store flush\n"));
    EXPECT_THAT(r.out, HasSubstr("5.800 " + refused + "5.800 store flush\n"));
    EXPECT_THAT(r.out, HasSubstr("0.000 store set isFirstTime true")) << "nothing was read: a first start";
    EXPECT_THAT(r.out, HasSubstr("5.800 scene MainScreen"));
    EXPECT_EQ(read(store), held);
}

TEST_F(CommandTest, ADamagedStoreIsRewrittenOnlyOnceItsOriginalIsKept) {
    const std::string damaged = "bool\tisFirstTime\ttrue\n\x01 not an entry\n";
    const auto store = write("store", damaged);
    fs::create_directories(store + ".damaged");
    auto kept = run({"--store", store, "-"}, "wait 1\n");
    EXPECT_EQ(kept.status, 1);
    EXPECT_THAT(kept.out, HasSubstr("error store file \"" + store + "\": damaged original kept as \"" + store +
                                    ".damaged.1\"\n"));
    EXPECT_EQ(read(store + ".damaged.1"), damaged);
    EXPECT_THAT(read(store), Not(HasSubstr("not an entry")));

    // A copy the file system refuses to make (its name is too long): nothing is rewritten.
    const long maxName = ::pathconf(dir_.c_str(), _PC_NAME_MAX);
    if (maxName <= 0 || maxName > 1000) GTEST_SKIP() << "no limit on the length of a file name here";
    const auto longName = write(std::string(static_cast<std::size_t>(maxName) - 2, 's'), damaged);
    auto left = run({"--store", longName, "-"}, "wait 6\n");
    EXPECT_EQ(left.status, 1);
    EXPECT_THAT(left.out, HasSubstr("could not keep the damaged original"));
    EXPECT_THAT(left.out, HasSubstr("5.800 error cannot write store file"));
    EXPECT_EQ(read(longName), damaged);
}

// Also with --fresh, which drops the contents but not the link.
TEST_F(CommandTest, AStoreBehindALinkIsWrittenThroughItAndTheLinkStays) {
    fs::create_directories(dir_ / "data");
    const auto target = write("data/store", "bool\tisFirstTime\ttrue\n");
    const auto link = path("store-link");
    fs::create_symlink("data/store", link);
    for (const bool fresh : {false, true}) {
        std::vector<std::string> args = {"--store", link, "-"};
        if (fresh) args.insert(args.begin(), "--fresh");
        auto r = run(args, "wait 1\n");
        EXPECT_EQ(r.status, 0) << r.err << r.out;
        EXPECT_EQ(r.out.find("store set isFirstTime") != std::string::npos, fresh) << "read through the link";
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), "data/store");
        EXPECT_EQ(read(target), "bool\tbanner_pos_top\tfalse\nbool\tisFirstTime\ttrue\nbool\trectads\tfalse\n"
                                "float\tscaleRate\t1\n");
    }
}

// The catalog, a snapshot's file and a file under --snapshots: opening a FIFO
// would wait for its other end, so it is refused at once, as a folder is; the
// run goes on and the error line says what is wrong.
TEST_F(CommandTest, AnInputOrOutputThatIsNotARegularFileIsAnErrorLineNotAWait) {
    struct Case {
        const char* name;
        std::string file;  // made a FIFO, or a folder
        bool fifo;
        std::vector<std::string> args;
        std::string script;
        std::string error;  // the line's text after the clock
    };
    fs::create_directories(path("fifo-assets"));
    fs::create_directories(path("snaps"));
    const std::string catalog = "error cannot read asset catalog \"";
    const Case cases[] = {
        {"a catalog that is a FIFO", path("fifo-assets/assets.tsv"), true, {"--assets", path("fifo-assets")}, "wait 1\n",
         catalog + path("fifo-assets/assets.tsv") + "\": it is a FIFO, not a regular file"},
        {"a catalog that is a folder", path("folder-assets/assets.tsv"), false, {"--assets", path("folder-assets")},
         "wait 1\n",
         catalog + path("folder-assets/assets.tsv") + "\": it is a directory, not a regular file"},
        {"a snapshot to a FIFO", path("shot.png"), true, {}, "snapshot " + path("shot.png") + "\n",
         "error snapshot \"" + path("shot.png") + "\": cannot write the PNG: it is a FIFO, not a regular file"},
        {"a FIFO under --snapshots", path("snaps/000000.png"), true, {"--snapshots", path("snaps")}, "wait 1\n",
         "error snapshot \"" + path("snaps/000000.png") + "\": cannot write the PNG: it is a FIFO, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fifo) ASSERT_EQ(::mkfifo(c.file.c_str(), 0644), 0);
        else fs::create_directories(c.file);
        testfiles::FifoWatchdog watchdog(c.file);
        std::vector<std::string> args = c.args;
        args.push_back("-");
        const auto r = runWithStore(args, c.script);
        EXPECT_FALSE(watchdog.stop()) << "the run waited on the FIFO";
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_THAT(r.out, HasSubstr(" " + c.error + "\n"));
        EXPECT_THAT(r.out, HasSubstr("0.000 scene StartScreen")) << "the run went on";
        EXPECT_TRUE(c.fifo ? fs::is_fifo(c.file) : fs::is_directory(c.file));
    }
    EXPECT_TRUE(fs::is_regular_file(path("snaps/000060.png"))) << "the snapshots after the FIFO";
}

// A folder would play as an empty script; opening a FIFO would wait for a writer.
TEST_F(CommandTest, AScriptThatIsNotARegularFileIsAUsageError) {
    fs::create_directories(path("scripts"));
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
    struct Case {
        std::string script;
        const char* says;
    };
    const Case cases[] = {
        {path("scripts"), "it is a directory, not a regular file"},
        {path("fifo"), "it is a FIFO, not a regular file"},
        {path("missing.txt"), "No such file or directory"},
    };
    for (const auto& c : cases) {
        auto r = runWithStore({c.script});
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_THAT(r.err, HasSubstr("quenmorrow: cannot read the script " + c.script + ": " + c.says));
        EXPECT_EQ(r.out, "") << "nothing runs";
    }
}

// Whatever a script holds, its error is one short printable line.
TEST_F(CommandTest, ErrorMessagesEscapeControlBytesAndCutLongWords) {
    auto control = runWithStore({"-"}, "tap \x1b[2J\x07 5\n");
    EXPECT_EQ(control.status, 2);
    EXPECT_EQ(control.err, "-:1: '\\x1b[2J\\x07' is not a number\n");

    auto huge = runWithStore({"-"}, "wait 1\n" + std::string(8000, 'w') + "\n");
    EXPECT_EQ(huge.status, 2);
    EXPECT_EQ(huge.err, "-:2: unknown command '" + std::string(40, 'w') + "...'\n");

    const auto named = write("bad\tname.txt", "key -1\n");
    auto prefix = runWithStore({named});
    EXPECT_EQ(prefix.err, path("bad\\tname.txt") + ":1: key takes 'back' or a key code 0 to 65535, not '-1'\n");

    auto option = run({"--\x1b]0;title\x07"});
    EXPECT_EQ(option.status, 2);
    EXPECT_THAT(option.err, HasSubstr("unknown option --\\x1b]0;title\\x07\n"));
}

// Thirty megabytes of script hold no more memory than a line of it: each line is
// read, run and let go; the bad last line still finds everything before it run.
TEST_F(CommandTest, AVeryLongScriptRunsInTheMemoryOfAShortOne) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer holds freed memory back by design, so peaks grow with any run";
#endif
    const std::string body = "frames 0\n";
    std::string chunk;
    for (int i = 0; i < 100'000; ++i) chunk += body;
    {
        std::ofstream f(path("long.txt"), std::ios::binary);
        f << "wait 6\n";
        for (int i = 0; i < 35; ++i) f << chunk;
        f << "fly away\n";
    }
    const long shortRun = peakKilobytes(path("store"), write("short.txt", "wait 6\nfly away\n"), 2);
    const long longRun = peakKilobytes(path("store"), path("long.txt"), 2);
    ASSERT_GT(shortRun, 0);
    ASSERT_GT(longRun, 0);
    std::printf("peak memory: %ld KB for a 2-line script, %ld KB for a 31.5 MB one\n", shortRun, longRun);
    EXPECT_LE(longRun, shortRun + 1024);
}

// Polls `done` every 10 ms for at most ten seconds.
bool eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 1000; ++i) {
        if (done()) return true;
        ::usleep(10'000);
    }
    return done();
}

// The exit status of a child, or -1 when it has not ended within ten seconds (it
// is then killed).
int exitStatusWithin10s(pid_t pid) {
    int status = 0;
    if (!eventually([&] { return ::waitpid(pid, &status, WNOHANG) == pid; })) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The command run by a child process, its standard input a pipe whose other end
// is returned in `feed`, its standard error written to `errFile`; -1 if it could
// not be started.
pid_t startOnPipe(const std::vector<std::string>& args, int& feed, const std::string& errFile) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return -1;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[1]);
        Discard discard;
        std::ostream out(&discard);
        std::ofstream err(errFile);
        const int status = host::runCommand(args, pipeFds[0], out, err);
        err.flush();
        std::_Exit(status);
    }
    ::close(pipeFds[0]);
    feed = pipeFds[1];
    return pid;
}

bool feedLines(int feed, const std::string& lines) {
    return ::write(feed, lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
}

// A script on a pipe plays each line as it comes: the snapshot is written while
// the writer still holds the pipe open, and the run ends when it closes it.
TEST_F(CommandTest, AScriptOnAPipePlaysEachLineAsItComes) {
    int feed = -1;
    const pid_t pid = startOnPipe({"--store", path("store"), "--fresh", "-"}, feed, path("err"));
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(feedLines(feed, "wait 6\nsnapshot " + path("title.png") + "\n"));
    EXPECT_TRUE(eventually([&] { return fs::exists(path("title.png")); })) << "nothing ran while the pipe stayed open";
    ::close(feed);
    EXPECT_EQ(exitStatusWithin10s(pid), 0) << read(path("err"));
}

// A signal stops the run between two ticks, whether it waits for its next line
// on a pipe or is busy playing a long one: the trace is on disk whole up to
// there, the store as the game last saved it, and the status is 128 + N.
TEST_F(CommandTest, ASignalStopsTheRunWithItsTraceWholeAndTheStoreAsTheGameLeftIt) {
    auto clean = run({"--store", path("clean"), "--fresh", "-"}, "wait 6\n");
    ASSERT_EQ(clean.status, 0) << clean.err;
    const std::string saved = read(path("clean"));
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        for (const bool busy : {false, true}) {
            SCOPED_TRACE(std::to_string(signal) + (busy ? " busy" : " waiting"));
            const auto store = path("store"), trace = path("trace"), errors = path("err");
            fs::remove(store);
            fs::remove(trace);
            int feed = -1;
            const pid_t pid = startOnPipe({"--store", store, "--fresh", "--trace", trace, "-"}, feed, errors);
            ASSERT_GT(pid, 0);
            ASSERT_TRUE(feedLines(feed, busy ? "wait 6\nwait 100000000\n" : "wait 6\n"));
            EXPECT_TRUE(eventually([&] { return read(trace).find("5.800 scene MainScreen\n") != std::string::npos; }))
                << "the title's lines reach the file as they happen";
            ::kill(pid, signal);
            EXPECT_EQ(exitStatusWithin10s(pid), 128 + signal);
            ::close(feed);

            const std::string written = read(trace);
            EXPECT_THAT(written, StartsWith("0.000 android 3 main \"quenmorrow_main\"\n"));
            ASSERT_FALSE(written.empty());
            EXPECT_EQ(written.back(), '\n') << "the last line is whole";
            EXPECT_EQ(read(store), saved);
            EXPECT_THAT(read(errors), HasSubstr("quenmorrow: stopped by SIG"));
        }
    }
}

// Standard input that cannot be read is a usage error, never a crash.
TEST_F(CommandTest, StandardInputThatIsClosedAFolderOrWriteOnlyIsAUsageError) {
    fs::create_directories(path("folder"));
    const int folder = ::open(path("folder").c_str(), O_RDONLY | O_DIRECTORY);
    const int writeOnly = ::open(write("w.txt", "wait 1\n").c_str(), O_WRONLY);
    const int closed = ::open("/dev/null", O_RDONLY);
    ::close(closed);
    struct Case {
        int fd;
        const char* says;
    };
    const Case cases[] = {
        {closed, "it is closed"},
        {folder, "it is a directory"},
        {writeOnly, "it is not open for reading"},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(host::runCommand({"--store", path("store"), "-"}, c.fd, out, err), 2) << c.says;
        EXPECT_EQ(err.str(), std::string("quenmorrow: cannot read the script from standard input: ") + c.says +
                                 "\nTry 'quenmorrow --help'.\n");
        EXPECT_EQ(out.str(), "");
        if (c.fd != closed) ::close(c.fd);
    }
}

// A line may be as long as the limit, not longer; the lines before the long one ran.
TEST_F(CommandTest, ALineLongerThanTheLimitIsAScriptError) {
    const std::string atLimit = "#" + std::string(8191, 'c') + "\n";
    auto fits = runWithStore({"-"}, "wait 6\n" + atLimit + "frames 1\n");
    EXPECT_EQ(fits.status, 0) << fits.err;

    auto over = runWithStore({"-"}, "wait 6\n" + atLimit + "#" + atLimit + "wait 1\n");
    EXPECT_EQ(over.status, 2);
    EXPECT_EQ(over.err, "-:3: the line is longer than 8192 bytes\n");
    EXPECT_THAT(over.out, HasSubstr("5.800 scene MainScreen"));
    EXPECT_THAT(over.out, Not(HasSubstr("6.800")));

    auto endless = runWithStore({"-"}, std::string(100'000'000, 'w'));
    EXPECT_EQ(endless.err, "-:1: the line is longer than 8192 bytes\n");
}

// A script saved by an editor that starts it with a byte-order mark plays as it
// reads; one anywhere else is shown in the message, as any invisible character is.
TEST_F(CommandTest, AByteOrderMarkStartingAScriptIsSkippedAndInvisibleCharactersAreShown) {
    auto bom = runWithStore({"--fresh", "-"}, "\xef\xbb\xbfwait 6\n");
    EXPECT_EQ(bom.status, 0) << bom.err;
    EXPECT_THAT(bom.out, HasSubstr("5.800 scene MainScreen"));

    auto secondLine = runWithStore({"-"}, "wait 1\n\xef\xbb\xbfwait 1\n");
    EXPECT_EQ(secondLine.err, "-:2: unknown command '\\ufeffwait'\n");
    auto noBreak = runWithStore({"-"}, "wait\xc2\xa0" "6\n");
    EXPECT_EQ(noBreak.err, "-:1: unknown command 'wait\\u00a06'\n");
    auto zeroWidth = runWithStore({"-"}, "tap 1\xe2\x80\x8b 2\n");
    EXPECT_EQ(zeroWidth.err, "-:1: '1\\u200b' is not a number\n");
}

TEST_F(CommandTest, DefaultStoreLivesInTheUsersDataFolder) {
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", path("data").c_str(), 1);
    auto r = run({"-"}, "wait 1\n");
    if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(path("data/quenmorrow/store")));
}

// The XDG rules: a relative XDG_DATA_HOME is ignored, and the user is told.
TEST_F(CommandTest, ARelativeDataFolderIsIgnoredAndTheMessageSaysSo) {
    auto withEnv = [&](const char* xdg, const char* home) {
        const std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
        const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
        ::setenv("XDG_DATA_HOME", xdg, 1);
        ::setenv("HOME", home, 1);
        auto r = run({"-"}, "wait 1\n");
        ::setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
        ::setenv("HOME", oldHome.c_str(), 1);
        return r;
    };
    auto home = withEnv("relative/data", path("home").c_str());
    EXPECT_EQ(home.status, 0) << home.err;
    EXPECT_EQ(home.err, "quenmorrow: XDG_DATA_HOME=relative/data is ignored: it is not an absolute path; the store is " +
                            path("home") + "/.local/share/quenmorrow/store\n");
    EXPECT_TRUE(fs::exists(path("home/.local/share/quenmorrow/store")));
    EXPECT_FALSE(fs::exists("relative"));

    auto nowhere = withEnv("relative/data", "");
    EXPECT_EQ(nowhere.status, 2);
    EXPECT_THAT(nowhere.err, HasSubstr("XDG_DATA_HOME=relative/data is ignored: it is not an absolute path, and HOME "
                                       "is not set"));
}

TEST_F(CommandTest, MissingAssetCatalogIsReported) {
    auto r = runWithStore({"--assets", path("no-assets"), "-"}, "wait 1\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.out, HasSubstr(" error "));
}

}  // namespace
