// Snapshot files: real pictures from the asset root, stable bytes, clear errors.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "host/render/renderer.h"
#include "stage.h"

namespace {

using namespace rendertest;
namespace fs = std::filesystem;

// The folder made for each test takes the written snapshots and, in the tests that draw pictures
// of their own, is also the asset root handed to Stage.
class SnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("qm_render_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // A 40 x 20 picture with four coloured quarters, so flips and turns show.
    void writeQuarters(const std::string& file) const {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 20);
        cairo_t* cr = cairo_create(s);
        const double quarters[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};  // TL TR BL BR
        for (int q = 0; q < 4; ++q) {
            // q % 2 is the column and q / 2 the row, so q = 2 starts at (0, 10), the lower left.
            // Cairo's y runs down, unlike the frame's, which makes row 0 the top.
            cairo_rectangle(cr, (q % 2) * 20, (q / 2) * 10, 20, 10);
            cairo_set_source_rgb(cr, quarters[q][0], quarters[q][1], quarters[q][2]);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        ASSERT_EQ(cairo_surface_write_to_png(s, path(file).c_str()), CAIRO_STATUS_SUCCESS);
        cairo_surface_destroy(s);
    }

    void writeCatalog(const std::string& text) const {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a Stage loads it.
        std::ofstream(path("assets.tsv")) << text;
    }

    fs::path dir_;
};

TEST_F(SnapshotTest, TheSameStateGivesTheSameBytes) {
    Stage stage;
    stage.add(kBackground, 512, 384);
    // The turn and the partial opacity bring edge smoothing and blending into the picture, so the
    // bytes must be stable for those too.
    stage.add(kTool, 300, 200)->setRotation(30);
    stage.add(kOtherTool, 700, 500)->setOpacity(100);
    std::string error;
    ASSERT_TRUE(render::writeSnapshot(path("a.png"), error)) << error;
    // No frame runs between the two writes, so both draw the same state.
    ASSERT_TRUE(render::writeSnapshot(path("b.png"), error)) << error;
    const std::string a = read(path("a.png"));
    // The first byte of a PNG signature is not a letter; the name follows it at offset 1.
    EXPECT_EQ(a.substr(1, 3), "PNG");
    EXPECT_EQ(a, read(path("b.png")));

    cairo_surface_t* back = cairo_image_surface_create_from_png(path("a.png").c_str());
    ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(back), 1024);
    EXPECT_EQ(cairo_image_surface_get_height(back), 768);
    cairo_surface_destroy(back);
}

TEST_F(SnapshotTest, AnUnwritablePathIsReportedAsAFailure) {
    Stage stage;
    std::string error;
    EXPECT_FALSE(render::writeSnapshot(path("no/such/dir/x.png"), error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    // Looks at the first missing folder of the path, so creating parents along the way would count
    // as a failure too.
    EXPECT_FALSE(fs::exists(path("no")));
}

TEST_F(SnapshotTest, ARealPictureIsDrawnWithItsFlipsAndTurns) {
    // The picture and its catalog have to be on disk before the Stage is built, because its
    // constructor loads the asset root.
    writeQuarters("quarters.png");
    writeCatalog("picture\tquarters.png\t40\t20\n");
    struct Case {
        const char* what;
        bool flipX, flipY;
        float rotation;
        // Two opposite quarters are enough to tell the single flips apart: a horizontal one brings
        // green to the top left, a vertical one blue. Half a turn moves the quarters just as both
        // flips together do, so those two cases expect the same colours.
        render::Rgb topLeft, bottomRight;
    };
    const render::Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
    const Case cases[] = {
        {"as it is", false, false, 0, red, white},
        {"flipped horizontally", true, false, 0, green, blue},
        {"flipped vertically", false, true, 0, blue, green},
        {"flipped both ways", true, true, 0, white, red},
        {"half a turn", false, false, 180, white, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage(dir_.string());
        engine::Picture* picture = stage.add("quarters.png", 100, 100);
        picture->setScale(4);  // 160 x 80, x 20..180, y 60..140
        picture->setFlippedX(c.flipX);
        picture->setFlippedY(c.flipY);
        picture->setRotation(c.rotation);
        const render::Frame frame = stage.draw();
        // The upper left quarter covers x 20..100 and y 100..140, so (60, 120) is its centre, well
        // away from blended edges. (140, 80) is the centre of the lower right one.
        EXPECT_TRUE(near(frame.at(60, 120), c.topLeft)) << ::testing::PrintToString(frame.at(60, 120));
        EXPECT_TRUE(near(frame.at(140, 80), c.bottomRight)) << ::testing::PrintToString(frame.at(140, 80));
        // The picture starts at x = 20, so this point lies outside it and shows that it is not
        // drawn too wide.
        EXPECT_EQ(frame.at(10, 100), kBlack);
    }
}

TEST_F(SnapshotTest, AnUnreadablePngFallsBackToThePlaceholder) {
    std::ofstream(path("broken.png")) << "not a png";
    // The catalog entry is well formed and only the image data is bad. Stage expects the load to
    // succeed, so the broken file must not make it fail.
    writeCatalog("picture\tbroken.png\t100\t50\n");
    Stage stage(dir_.string());
    stage.add("broken.png", 300, 300);
    // The picture is centred on (300, 300), so this reads the middle of the placeholder's fill.
    EXPECT_TRUE(near(stage.draw().at(300, 300), fillOver("broken.png")));
}

}  // namespace
