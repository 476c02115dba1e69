// Snapshots of the real game, played through the host.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <cairo.h>

#include "common/unreadable.h"
#include "host/host.h"
#include "host/render/frame.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own under the system's temporary directory. The test name and
// the process id are both in the folder's name, so tests running side by side in separate
// processes do not share files.
class HostSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("qm_host_render_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(::getpid()));
        // Process ids are reused, so a folder left by a run that ended early could have this name.
        // Its old PNGs would upset the file counts.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // A file that cannot be opened reads as an empty string, not as an error, so a test comparing
    // two reads must also check that there is something in them.
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::vector<fs::path> pngs(const fs::path& dir) const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".png") files.push_back(entry.path());
        // Directory iteration has no fixed order; sorting by path makes files[0] and files[1] the
        // same files on each run.
        std::sort(files.begin(), files.end());
        return files;
    }

    fs::path dir_;
};

// Reads a written snapshot back; true when every sampled pixel of the window
// rows fromY..toY (y up) is black.
bool rowsBlack(const std::string& file, int fromY, int toY) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
    // For a file it cannot read, cairo returns an error surface whose data is null. This check
    // then fails the test, the loop below is skipped, and the function returns true.
    EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << file;
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    bool black = true;
    for (int y = fromY; y <= toY && data; ++y) {
        // Image rows are stored from the top down while y counts up, so y = 0 is the last row in
        // memory and y = kFrameHeight - 1 the first.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + (render::kFrameHeight - 1 - y) * stride);
        // Only every 17th pixel is looked at. The mask drops the top byte, which holds alpha or
        // nothing, and leaves the three colour channels.
        for (int x = 0; x < render::kFrameWidth; x += 17) black = black && (row[x] & 0xffffff) == 0;
    }
    cairo_surface_destroy(image);
    return black;
}

TEST_F(HostSnapshotTest, OneSnapshotAtEverySceneChangeAndAtTheEnd) {
    host::Options options;
    options.snapshotsDir = path("shots");
    host::Host host(options);
    ASSERT_EQ(host.run("wait 6.5\n"), 0) << host.error();
    EXPECT_FALSE(host.hasErrorLines()) << host.trace();
    // The splash, the title when it takes over, and the end of the script.
    const std::vector<fs::path> files = pngs(path("shots"));
    ASSERT_EQ(files.size(), 3u);
    EXPECT_NE(read(files[0]), read(files[1]));
}

TEST_F(HostSnapshotTest, TheSameScriptGivesTheSameBytes) {
    const std::string script = "wait 1.25\nsnapshot " + path("splash.png") + "\nwait 5\nsnapshot " +
                               path("title.png") + "\n";
    std::string first[2];
    for (int run = 0; run < 2; ++run) {
        // A new host for each run, so nothing carries over from the first. Both runs write to the
        // same paths, so the bytes have to be read before the next run replaces them.
        host::Host host;
        ASSERT_EQ(host.run(script), 0) << host.error();
        EXPECT_EQ(host.linesOf("snapshot").size(), 2u);
        first[run] = read(path("splash.png")) + read(path("title.png"));
    }
    // Two missing files would also compare equal, as two empty strings.
    EXPECT_FALSE(first[0].empty());
    EXPECT_EQ(first[0], first[1]);
}

TEST_F(HostSnapshotTest, TheBannerStripIsLeftBlack) {
    struct Case {
        bool bannerTop;
        int stripFrom, stripTo, shownFrom, shownTo;
    };
    // The layer keeps 0.9 * 768 = 691.2 rows. With the banner at the top it ends inside row 691,
    // and at the bottom it starts at 76.8, inside row 76. Those two rows are partly covered, so
    // neither range includes them.
    for (const Case& c : {Case{true, 692, 767, 0, 690}, Case{false, 0, 75, 77, 767}}) {
        SCOPED_TRACE(c.bannerTop ? "banner at the top" : "banner at the bottom");
        host::Options options;
        options.scaleRate = 0.9f;
        options.bannerTop = c.bannerTop;
        host::Host host(options);
        ASSERT_EQ(host.run("wait 7\nsnapshot " + path("title.png") + "\n"), 0) << host.error();
        EXPECT_TRUE(rowsBlack(path("title.png"), c.stripFrom, c.stripTo));
        // rowsBlack is false as soon as one sampled pixel is lit, so a whole range would pass on a
        // single bright row. Asking row by row, 40 apart, shows that the picture spans the whole
        // area.
        for (int y = c.shownFrom + 1; y < c.shownTo; y += 40)
            EXPECT_FALSE(rowsBlack(path("title.png"), y, y)) << "row " << y;
    }
}

// The error line says why in the system's words, and no file is left where
// the snapshot was to go, nor beside it.
TEST_F(HostSnapshotTest, AFailedSnapshotSaysWhyAndLeavesNoFileBehind) {
    fs::create_directories(path("locked"));
    fs::create_directories(path("small"));
    // A folder bearing the snapshot's own file name, so the write finds its target taken.
    fs::create_directories(path("taken.png"));
    struct Case {
        const char* name;
        std::string file;
        const char* reason;
        // Runs the given snapshot while the case's condition holds, so that a changed permission
        // or limit applies to that call alone.
        std::function<bool(const std::function<void()>&)> around;  // false: the case cannot be made here
    };
    const auto plain = [](const std::function<void()>& snap) {
        snap();
        return true;
    };
    const Case cases[] = {
        {"a missing folder", path("missing/dir/x.png"), "No such file or directory", plain},
        {"a folder in the way", path("taken.png"), "it is a directory, not a regular file", plain},
        {"a folder without write permission", path("locked/x.png"), "Permission denied",
         [&](const std::function<void()>& snap) { return testfiles::whileUnwritable(path("locked"), snap); }},
        {"a write cut short by the file size limit", path("small/x.png"), "File too large",
         [&](const std::function<void()>& snap) {
             testfiles::withFileSizeLimit(1000, snap);
             return true;
         }},
    };
    std::string notMade;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host::Host host;
        // Stays -1 unless the wrapper really calls the snapshot, so the check for 0 below also
        // proves that the script ran.
        int status = -1;
        if (!c.around([&] { status = host.run("snapshot " + c.file + "\n"); })) {
            notMade = c.name;
            continue;
        }
        // A snapshot that cannot be written gives an error line but does not fail the script: run
        // still returns 0.
        EXPECT_EQ(status, 0) << host.error();
        // The time is 0.000 because the script has no wait before the snapshot. Comparing the
        // whole vector also rules out a second error line.
        EXPECT_EQ(host.linesOf("error"), std::vector<std::string>{"0.000 error snapshot \"" + c.file +
                                                                  "\": cannot write the PNG: " + c.reason});
        EXPECT_FALSE(fs::is_regular_file(c.file));
        const fs::path folder = fs::path(c.file).parent_path();
        // With the final dot, "x.png." matches a leftover such as x.png.tmp but not x.png itself.
        // That matters for taken.png, whose folder is meant to stay.
        const std::string aside = fs::path(c.file).filename().string() + ".";
        // Iterating over a folder that does not exist would throw, so the missing-folder case
        // looks in the test's own folder instead.
        for (const auto& entry : fs::directory_iterator(fs::exists(folder) ? folder : dir_))
            EXPECT_NE(entry.path().filename().string().rfind(aside, 0), 0u) << "left beside it: " << entry.path();
    }
    // Skipping waits until the loop is done, so one case that cannot be made does not keep the
    // others from being checked.
    if (!notMade.empty()) GTEST_SKIP() << "not made here: " << notMade;
}

// Real PNGs are decoded once a run, as the window does, not at every snapshot:
// a picture changed on disk during the run is drawn as it was first read.
TEST_F(HostSnapshotTest, SnapshotsKeepTheirDecodedPicturesForTheRun) {
    fs::create_directories(path("assets"));
    fs::copy_file(std::string(QM_SOURCE_DIR) + "/assets/assets.tsv", path("assets/assets.tsv"));
    // ASSERT_EQ may be used here because the lambda returns nothing; when it fails it leaves the
    // lambda only, and the test goes on.
    const auto paint = [&](double r, double g, double b) {
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 48);
        cairo_t* cr = cairo_create(image);
        cairo_set_source_rgb(cr, r, g, b);
        cairo_paint(cr);
        cairo_destroy(cr);
        ASSERT_EQ(cairo_surface_write_to_png(image, path("assets/StartScreen_Icon.png").c_str()), CAIRO_STATUS_SUCCESS);
        cairo_surface_destroy(image);
    };
    paint(1, 0, 0);
    host::Options options;
    options.assetRoot = path("assets");
    host::Host host(options);
    ASSERT_EQ(host.run("wait 1\nsnapshot " + path("first.png") + "\n"), 0) << host.error();
    // The two snapshots would also be equal if the icon were not drawn at all, so the row through
    // it must have something lit first.
    EXPECT_FALSE(rowsBlack(path("first.png"), 318, 318)) << "the splash's icon is drawn";
    // The file turns from red to green under the same host, and the second script has no wait.
    // Decoding the picture again would show up as a difference in bytes.
    paint(0, 1, 0);
    ASSERT_EQ(host.run("snapshot " + path("second.png") + "\n"), 0) << host.error();
    EXPECT_FALSE(host.hasErrorLines()) << host.trace();
    EXPECT_EQ(read(path("first.png")), read(path("second.png")));
}

}  // namespace
