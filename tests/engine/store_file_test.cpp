// The store's file when it is not a plain readable file: unreadable, a folder or
// a FIFO, a symbolic link, damaged with nowhere obvious to keep the original.
// Whatever the file held must still be there afterwards.
#include <gmock/gmock.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <thread>

#include "common/fifo_watchdog.h"
#include "common/unreadable.h"
#include "fixture.h"

namespace enginetest {
namespace {

using namespace engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string kHeld = "bool\tisFirstTime\ttrue\nfloat\tvolume\t0.5\n";

// The files a flush of `path` wrote beside it and left behind ("FILE.tmp...").
std::vector<std::string> asideFiles(const fs::path& path) {
    std::vector<std::string> out;
    const std::string prefix = path.filename().string() + ".tmp";
    for (const auto& entry : fs::directory_iterator(path.parent_path()))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path().filename().string());
    return out;
}

// Two games on one store, each flushing as fast as it can, while a reader keeps
// reading the file: every read finds one whole version, written by one of them,
// and the store's permissions are kept through every replacement.
TEST_F(EngineTest, TwoWritersOnOneStoreLeaveItWholeAtEveryMoment) {
    constexpr int kFlushes = 300;
    constexpr int kKeys = 20;
    const fs::path folder = root / "shared";
    fs::create_directories(folder);
    const std::string path = (folder / "store").string();
    std::ofstream(path, std::ios::binary) << kHeld;
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);

    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            // Each version is kKeys entries holding the same number, which says
            // which writer made it and when.
            Store& store = director().store();
            store.open(path, true);
            for (int i = 1; i <= kFlushes; ++i) {
                for (int k = 0; k < kKeys; ++k) store.seedFloat("k" + std::to_string(k), float(w * 100000 + i));
                store.flush();
            }
            std::_Exit(rec.startingWith("error").empty() ? 0 : 1);
        }
    }
    int reads = 0, broken = 0;
    std::string firstBroken;
    auto running = [&] {
        int left = 0;
        for (pid_t& pid : writers) {
            int status = 0;
            if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == 0) ++left;
            else if (pid > 0) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer's flush failed";
                pid = 0;
            }
        }
        return left > 0;
    };
    while (running()) {
        const std::string bytes = slurp(path);
        ++reads;
        if (bytes == kHeld) continue;
        std::istringstream lines(bytes);
        std::string line, value;
        int count = 0;
        bool whole = !bytes.empty() && bytes.back() == '\n';
        while (whole && std::getline(lines, line)) {
            const std::string mine = line.substr(line.rfind('\t') + 1);
            whole = line.rfind("float\tk", 0) == 0 && (value.empty() || mine == value);
            value = mine;
            ++count;
        }
        if (!whole || count != kKeys) {
            if (broken++ == 0) firstBroken = bytes;
        }
    }
    EXPECT_EQ(broken, 0) << "of " << reads << " reads; the first: \"" << firstBroken << "\"";
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_THAT(slurp(path), HasSubstr(std::to_string(kFlushes) + "\n")) << "the last flush is one writer's last";
    EXPECT_THAT(asideFiles(path), ElementsAre());
}

// When the new version cannot be written whole, the error says why in the
// system's words, the file on disk is the previous version and nothing is left
// beside it; the next flush that can be written lands.
TEST_F(EngineTest, AFailedFlushSaysWhyAndLeavesThePreviousFileWhole) {
    const fs::path folder = root / "data";
    fs::create_directories(folder);
    const std::string path = (folder / "store").string();
    Store& store = director().store();
    store.open(path);
    store.setBool("isFirstTime", true);
    store.flush();
    const std::string before = slurp(path);
    store.setFloat("big", 1.5f);
    for (int k = 0; k < 100; ++k) store.seedBool("key" + std::to_string(k), true);

    struct Case {
        const char* name;
        const char* reason;
        std::function<bool(const std::function<void()>&)> around;  // false: the case cannot be made here
    };
    const Case cases[] = {
        {"a folder without write permission", "Permission denied",
         [&](const std::function<void()>& flush) { return testfiles::whileUnwritable(folder, flush); }},
        {"a write cut short by the file size limit", "File too large",
         [&](const std::function<void()>& flush) {
             testfiles::withFileSizeLimit(64, flush);
             return true;
         }},
    };
    std::string notMade;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rec.lines.clear();
        if (!c.around([&] { store.flush(); })) {
            notMade = c.name;
            continue;
        }
        EXPECT_THAT(rec.startingWith("error"),
                    ElementsAre("error cannot write store file \"" + path + "\": " + c.reason));
        EXPECT_EQ(slurp(path), before);
        EXPECT_THAT(asideFiles(path), ElementsAre());
    }
    store.flush();
    EXPECT_THAT(slurp(path), HasSubstr("float\tbig\t1.5\n"));
    if (!notMade.empty()) GTEST_SKIP() << "not made here: " << notMade;
}

TEST_F(EngineTest, AStoreThatCannotBeReadIsNeverWrittenOver) {
    const std::string path = (root / "store").string();
    std::ofstream(path, std::ios::binary) << kHeld;
    Store& store = director().store();
    std::vector<std::string> errors;
    mode_t modeAfter = 0;
    const bool ran = testfiles::whileUnreadable(path, [&] {
        store.open(path);
        store.setBool("rectads", false);
        store.flush();
        store.flush();
        errors = rec.startingWith("error");
        struct stat st {};
        ::stat(path.c_str(), &st);
        modeAfter = st.st_mode & 07777;
    });
    if (!ran) GTEST_SKIP() << testfiles::kStillReadable;

    const std::string refused = "error cannot write store file \"" + path + "\": it could not be read, so it is left as it was";
    EXPECT_THAT(errors, ElementsAre("error cannot read store file \"" + path + "\": Permission denied", refused, refused));
    EXPECT_EQ(modeAfter, 0u);
    EXPECT_EQ(slurp(path), kHeld);
    EXPECT_THAT(asideFiles(path), ElementsAre());
    EXPECT_FALSE(store.getBool("rectads", true)) << "the run goes on with an in-memory store";
    EXPECT_EQ(rec.startingWith("flush").size(), 2u);
}

// Neither blocks on opening (a FIFO would, waiting for a writer), and neither is
// replaced by a plain file, with or without --fresh.
TEST_F(EngineTest, AStoreThatIsNotARegularFileIsRefusedAtOnceAndLeftAlone) {
    struct Case {
        const char* name;
        const char* kind;
        bool fresh;
    };
    const Case cases[] = {
        {"fifo", "a FIFO", false},
        {"fifo-fresh", "a FIFO", true},
        {"folder", "a directory", false},
        {"folder-fresh", "a directory", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rec.lines.clear();
        const std::string path = (root / c.name).string();
        const bool fifo = std::string(c.kind) == "a FIFO";
        ASSERT_EQ(fifo ? ::mkfifo(path.c_str(), 0644) : ::mkdir(path.c_str(), 0755), 0);
        testfiles::FifoWatchdog watchdog(path);
        director().store().open(path, c.fresh);
        EXPECT_FALSE(watchdog.stop()) << "opening the store waited for a writer";
        director().store().setBool("rectads", false);
        director().store().flush();

        const auto errors = rec.startingWith("error");
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_THAT(errors[0], HasSubstr("store file \"" + path + "\": it is " + c.kind + ", not a regular file"));
        EXPECT_THAT(errors[1], HasSubstr("cannot write store file \"" + path + "\": "));
        EXPECT_THAT(errors[1], HasSubstr("so it is left as it was"));
        EXPECT_EQ(fifo ? fs::is_fifo(path) : fs::is_directory(path), true);
        EXPECT_THAT(asideFiles(path), ElementsAre());
    }
}

// The link stays, and the file it leads to is the one replaced, beside itself.
TEST_F(EngineTest, AStoreBehindASymbolicLinkIsWrittenThroughIt) {
    fs::create_directories(root / "real");
    struct Case {
        const char* link;
        fs::path to;  // as the link holds it
        fs::path target;
        bool fresh;
    };
    const Case cases[] = {
        {"relative", "real/a", root / "real" / "a", false},
        {"absolute", root / "real" / "b", root / "real" / "b", false},
        {"chain", "relative", root / "real" / "a", false},
        {"fresh", "real/c", root / "real" / "c", true},
        {"dangling", "real/new", root / "real" / "new", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        if (std::string(c.link) != "dangling" && !fs::exists(c.target)) std::ofstream(c.target) << kHeld;
        const fs::path link = root / c.link;
        fs::create_symlink(c.to, link);
        Store& store = director().store();
        store.open(link.string(), c.fresh);
        EXPECT_EQ(store.getBool("isFirstTime"), !c.fresh && std::string(c.link) != "dangling");
        store.setBool("rectads", true);
        store.flush();

        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), c.to);
        EXPECT_THAT(slurp(c.target), HasSubstr("bool\trectads\ttrue\n"));
        EXPECT_THAT(asideFiles(c.target), ElementsAre());
        EXPECT_THAT(asideFiles(link), ElementsAre());
    }
    EXPECT_TRUE(rec.startingWith("error").empty());
}

TEST_F(EngineTest, ADamagedOriginalTakesTheFirstFreeNameAndEarlierCopiesStay) {
    const std::string path = (root / "store").string();
    const std::string damaged = "bool\tkept\ttrue\nnot an entry\n";
    std::ofstream(path, std::ios::binary) << damaged;
    fs::create_directories(path + ".damaged");                           // taken by a folder
    std::ofstream(path + ".damaged.1", std::ios::binary) << "earlier";  // an earlier copy
    director().store().open(path);
    director().store().flush();

    EXPECT_THAT(rec.startingWith("error"),
                ElementsAre("error store file \"" + path + "\" line 2: damaged entry",
                            "error store file \"" + path + "\": damaged original kept as \"" + path + ".damaged.2\""));
    EXPECT_EQ(slurp(path + ".damaged.2"), damaged);
    EXPECT_EQ(slurp(path + ".damaged.1"), "earlier");
    EXPECT_TRUE(fs::is_directory(path + ".damaged"));
    EXPECT_EQ(slurp(path), "bool\tkept\ttrue\n");
}

// Without a copy, rewriting the file would lose the damaged line for good: the
// file stays as it is. Here the copy's name is one the file system refuses (too
// long), which holds for root too.
TEST_F(EngineTest, ADamagedStoreWhoseOriginalCannotBeKeptIsNotRewritten) {
    const long maxName = ::pathconf(root.c_str(), _PC_NAME_MAX);
    if (maxName <= 0 || maxName > 1000) GTEST_SKIP() << "no limit on the length of a file name here";
    const std::string path = (root / std::string(static_cast<std::size_t>(maxName) - 2, 's')).string();
    const std::string damaged = "bool\tkept\ttrue\nnot an entry\n";
    std::ofstream(path, std::ios::binary) << damaged;
    ASSERT_EQ(slurp(path), damaged);
    Store& store = director().store();
    store.open(path);
    store.setBool("rectads", true);
    store.flush();

    const auto errors = rec.startingWith("error");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_THAT(errors[1], HasSubstr("could not keep the damaged original as \"" + path + ".damaged\" (File name too long)"));
    EXPECT_EQ(errors[2], "error cannot write store file \"" + path +
                             "\": its damaged original could not be kept, so it is left as it was");
    EXPECT_EQ(slurp(path), damaged);
    EXPECT_TRUE(store.getBool("kept")) << "the readable entries are still used";
}

}  // namespace
}  // namespace enginetest
