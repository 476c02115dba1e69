// Snapshots of the real game, played through the host.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <cairo.h>

#include "host/host.h"
#include "host/render/frame.h"

namespace {

namespace fs = std::filesystem;

class HostSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("qm_host_render_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::vector<fs::path> pngs(const fs::path& dir) const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".png") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    fs::path dir_;
};

// Reads a written snapshot back; true when every sampled pixel of the window
// rows fromY..toY (y up) is black.
bool rowsBlack(const std::string& file, int fromY, int toY) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
    EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << file;
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    bool black = true;
    for (int y = fromY; y <= toY && data; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + (render::kFrameHeight - 1 - y) * stride);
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
        host::Host host;
        ASSERT_EQ(host.run(script), 0) << host.error();
        EXPECT_EQ(host.linesOf("snapshot").size(), 2u);
        first[run] = read(path("splash.png")) + read(path("title.png"));
    }
    EXPECT_FALSE(first[0].empty());
    EXPECT_EQ(first[0], first[1]);
}

TEST_F(HostSnapshotTest, TheBannerStripIsLeftBlack) {
    struct Case {
        bool bannerTop;
        int stripFrom, stripTo, shownFrom, shownTo;
    };
    for (const Case& c : {Case{true, 692, 767, 0, 690}, Case{false, 0, 75, 77, 767}}) {
        SCOPED_TRACE(c.bannerTop ? "banner at the top" : "banner at the bottom");
        host::Options options;
        options.scaleRate = 0.9f;
        options.bannerTop = c.bannerTop;
        host::Host host(options);
        ASSERT_EQ(host.run("wait 7\nsnapshot " + path("title.png") + "\n"), 0) << host.error();
        EXPECT_TRUE(rowsBlack(path("title.png"), c.stripFrom, c.stripTo));
        for (int y = c.shownFrom + 1; y < c.shownTo; y += 40)
            EXPECT_FALSE(rowsBlack(path("title.png"), y, y)) << "row " << y;
    }
}

TEST_F(HostSnapshotTest, AFailedSnapshotIsAnErrorInTheTrace) {
    host::Host host;
    ASSERT_EQ(host.run("snapshot " + path("missing/dir/x.png") + "\n"), 0) << host.error();
    EXPECT_TRUE(host.hasErrorLines());
    EXPECT_EQ(host.linesOf("error").size(), 1u) << host.trace();
}

}  // namespace
