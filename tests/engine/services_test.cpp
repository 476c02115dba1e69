// Store file, audio ids, the activity bridge, the asset catalog, logs and particles.
#include <gmock/gmock.h>

#include <cstdio>
#include <iterator>
#include <fstream>
#include <sstream>

#include "fixture.h"

namespace enginetest {
namespace {

using namespace engine;

// Returns the whole file as text. A file that cannot be opened gives an empty string, so compare
// against expected content and not just against another slurp.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(EngineTest, StoreRoundTripsThroughItsFileAndReadsUnflushedWrites) {
    const std::string path = (root / "install" / "store").string();
    Store& store = director().store();
    store.open(path);  // missing: a fresh install, no error
    EXPECT_TRUE(store.values().empty());
    // Seeding stores a value without adding a "set" line to the record, yet the flush still writes
    // it: both seeded keys are read back after the reopen below.
    store.seedFloat("scaleRate", 0.9f);
    store.seedBool("banner_pos_top", true);
    store.setBool("isFirstTime", true);
    EXPECT_TRUE(store.getBool("isFirstTime"));  // before any flush
    store.setFloat("odd key with spaces", 1.0f / 3.0f);
    store.flush();
    // The record shows the float with six decimals, but the file must hold enough digits to give
    // back exactly the same float.
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"set isFirstTime true", "set odd key with spaces 0.333333",
                                                   "flush"}));

    // Closing drops the values in memory, so what is read after the reopen can only have come from
    // the file.
    store.close();
    EXPECT_FALSE(store.getBool("isFirstTime"));
    store.open(path);
    EXPECT_TRUE(store.getBool("isFirstTime"));
    EXPECT_TRUE(store.getBool("banner_pos_top"));
    EXPECT_EQ(store.getFloat("scaleRate"), 0.9f);  // bit-exact
    EXPECT_EQ(store.getFloat("odd key with spaces"), 1.0f / 3.0f);
    EXPECT_EQ(store.getFloat("absent"), 0.0f);
    EXPECT_FALSE(store.getBool("scaleRate"));  // a float read as a bool is the default
    EXPECT_TRUE(rec.startingWith("error").empty());
}

TEST_F(EngineTest, DamagedStoreLinesAreReportedByLineAndTheRestIsKept) {
    const std::string path = (root / "store").string();
    std::ofstream(path) << "bool\trectads\tfalse\n"
                           "garbage\n"
                           "bool\tflag\tmaybe\n"
                           "float\tscaleRate\t0.9x\n"
                           "\n"
                           "float\tvolume\t0.5\n";
    director().store().open(path);
    EXPECT_EQ(rec.startingWith("error"),
              (std::vector<std::string>{"error store file \"" + path + "\" line 2: damaged entry",
                                        "error store file \"" + path + "\" line 3: damaged entry",
                                        "error store file \"" + path + "\" line 4: damaged entry",
                                        "error store file \"" + path + "\": damaged original kept as \"" +
                                            path + ".damaged\""}));
    // Taken before the flush replaces the file, to compare with the kept copy at the end.
    const std::string original = slurp(path);
    EXPECT_EQ(director().store().values().size(), 2u);
    EXPECT_EQ(director().store().getFloat("volume"), 0.5f);
    // A flush writes back only what was readable, and the file reads cleanly again.
    director().store().flush();
    // Cleared so that the check after the reopen sees new errors only.
    rec.lines.clear();
    director().store().open(path);
    EXPECT_TRUE(rec.startingWith("error").empty());
    EXPECT_EQ(slurp(path), "bool\trectads\tfalse\nfloat\tvolume\t0.5\n");
    // Nothing is lost: the damaged original survives the rewrite.
    EXPECT_EQ(slurp(path + ".damaged"), original);
}

// Opening a folder gives the first error. The open, set and flush on a path below a plain file add
// just one more between them, and the value set stays readable in memory.
TEST_F(EngineTest, UnreadableOrUnwritableStoreIsReportedNotFatal) {
    std::filesystem::create_directories(root / "adir");
    director().store().open((root / "adir").string());
    ASSERT_EQ(rec.startingWith("error").size(), 1u);
    std::ofstream(root / "plainfile") << "x";
    director().store().open((root / "plainfile" / "store").string());  // parent is a file
    director().store().setBool("k", true);
    director().store().flush();
    EXPECT_EQ(rec.startingWith("error").size(), 2u);
    EXPECT_TRUE(director().store().getBool("k"));  // the values stay
}

// A looping sound whose file is missing is still tracked as playing, so its caller can stop it
// like any other. That is why two effects are listed after b is over: a and c.
TEST_F(EngineTest, EffectIdsAreUniqueFromOneAndStaleStopsDoNothing) {
    AudioEngine& audio = director().audio();
    const unsigned a = audio.playEffect("click.mp3", true);
    const unsigned b = audio.playEffect("click.mp3");
    const unsigned c = audio.playEffect("missing.mp3", true);  // silence, but an id
    EXPECT_EQ((std::vector<unsigned>{a, b, c}), (std::vector<unsigned>{1, 2, 3}));
    EXPECT_EQ(rec.startingWith("error"), (std::vector<std::string>{"error missing sound \"missing.mp3\""}));
    audio.stopEffect(0);
    audio.stopEffect(b);   // already over
    audio.stopEffect(99);  // never issued
    ASSERT_EQ(audio.playing().size(), 2u);
    audio.pauseAllEffects();
    // Stopping must also work on a paused effect, or the resume below would bring c back and leave
    // two playing.
    audio.stopEffect(c);  // ended while paused: does not come back
    audio.resumeAllEffects();
    ASSERT_EQ(audio.playing().size(), 1u);
    EXPECT_EQ(audio.playing()[0].id, a);
    EXPECT_FALSE(audio.playing()[0].paused);
    audio.stopAllEffects();
    audio.stopBackgroundMusic();  // no music ever started: harmless
    EXPECT_TRUE(audio.playing().empty());
    // Stopping everything does not restart the numbering, so an old id held by a caller can never
    // hit a newer effect.
    EXPECT_EQ(audio.playEffect("click.mp3"), 4u);
}

// A lookup matches class, name and signature together. Each successful one holds a class reference
// until releaseClass, and a failed one holds none, so the count is back to 0 after two finds, two
// releases and two failures.
TEST_F(EngineTest, BridgeFindsRegisteredMethodsOnlyAndReportsCalls) {
    Bridge& bridge = director().bridge();
    const char* cls = "com/example/Activity";
    bridge.registry().addMethod(cls, "PlayTextToSpeech", "(Ljava/lang/String;)V");
    bridge.registry().addMethod(cls, "showMore", "()V");
    StaticMethod m;
    ASSERT_TRUE(bridge.findStaticMethod(m, cls, "PlayTextToSpeech", "(Ljava/lang/String;)V"));
    // The call with a string argument is recorded with the argument in quotes, even when empty;
    // the call without one records the bare name.
    bridge.callStaticVoid(m, "");
    bridge.releaseClass(m);
    ASSERT_TRUE(bridge.findStaticMethod(m, cls, "showMore", "()V"));
    bridge.callStaticVoid(m);
    bridge.releaseClass(m);
    StaticMethod wrong;
    EXPECT_FALSE(bridge.findStaticMethod(wrong, cls, "showMore", "(I)V"));
    // With the class marked absent, even the showMore signature that was found above is no longer
    // found.
    bridge.registry().setClassPresent(cls, false);
    EXPECT_FALSE(bridge.findStaticMethod(wrong, cls, "showMore", "()V"));
    EXPECT_EQ(bridge.registry().classRefsHeld(), 0);
    EXPECT_EQ(rec.startingWith("activity"),
              (std::vector<std::string>{"activity PlayTextToSpeech \"\"", "activity showMore"}));
}

TEST_F(EngineTest, MissingAssetsGiveValidEmptyObjectsAndALoudError) {
    Layer* layer = startScene();
    Picture* p = Picture::create("Missing.png");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getContentSize(), Size(0, 0));
    auto* sys = ParticleSystem::create("none.plist");
    ASSERT_NE(sys, nullptr);
    layer->addChild(sys);
    EXPECT_FALSE(sys->isActive());
    // Spaces and parentheses in a name need no special treatment: this one is in the catalog and
    // adds no line to the errors expected below.
    EXPECT_EQ(Picture::create("with space (2).png")->getContentSize(), Size(5, 6));
    EXPECT_EQ(Picture::create("A.png")->getContentSize(), Size(0, 0));  // names are case-sensitive
    EXPECT_EQ(rec.startingWith("error"),
              (std::vector<std::string>{"error missing picture \"Missing.png\"", "error missing particle \"none.plist\"",
                                        "error missing picture \"A.png\""}));
}

// A whole 64 x 32 PNG of one colour.
const unsigned char kWholePng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x40, 0x00, 0x00, 0x00, 0x20, 0x08, 0x02, 0x00, 0x00, 0x00, 0x2d, 0xff, 0xe9, 0xd3, 0x00, 0x00, 0x00,
    0x37, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0xed, 0xcf, 0x41, 0x09, 0x00, 0x00, 0x08, 0x04, 0xb0, 0x8b, 0x62,
    0x54, 0xa3, 0x19, 0xcd, 0x0c, 0x3e, 0x85, 0xc1, 0x0a, 0x2c, 0xd5, 0xf3, 0x5a, 0x04, 0x04, 0x04, 0x04, 0x04,
    0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04,
    0xae, 0x16, 0xde, 0x8e, 0x00, 0xa6, 0x94, 0x00, 0x4b, 0xfb, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44,
    0xae, 0x42, 0x60, 0x82};

// A PNG that cannot be decoded is said once, naming the file, and the picture
// takes the catalog's size (it is drawn as its placeholder).
TEST_F(EngineTest, ARealPngOverridesTheCatalogSizeAndOneThatIsNotWholeIsReported) {
    // The length is passed explicitly because the data contains zero bytes; built from the pointer
    // alone, the string would end at the first of them.
    const std::string whole(reinterpret_cast<const char*>(kWholePng), sizeof kWholePng);
    std::string flipped = whole;
    // Flipping one bit leaves the length unchanged, so this file is complete and fails on the
    // chunk's check value, not as one cut short.
    flipped[50] = static_cast<char>(flipped[50] ^ 0x10);  // inside the image data
    struct Case {
        const char* file;
        std::string bytes;
        const char* why;  // null: whole
    };
    // The cut at 24 bytes falls right after the width and height in the PNG header. The size could
    // be read from it, yet the picture must still fall back to the catalog, because the image as a
    // whole cannot be decoded.
    const Case cases[] = {
        {"a.png", whole, nullptr},
        {"extra.png", whole, nullptr},  // a real PNG the catalog does not name
        {"b.png", "not a png", "it is not a PNG file"},
        {"with space (2).png", whole.substr(0, 24), "it is cut short"},
        {"frame1.png", whole.substr(0, whole.size() - 12), "it is cut short"},  // no end mark
        {"frame2.png", flipped, "its IDAT chunk is damaged"},
    };
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the catalog is loaded.
    for (const auto& c : cases) std::ofstream(root / c.file, std::ios::binary) << c.bytes;
    director().assets().load(root.string());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        rec.lines.clear();
        const Size size = Picture::create(c.file)->getContentSize();
        // The second create must add no second error: the check below expects exactly one line for
        // a bad file.
        Picture::create(c.file);
        if (!c.why) {
            EXPECT_EQ(size, Size(64, 32));
            EXPECT_THAT(rec.startingWith("error"), ::testing::IsEmpty());
            continue;
        }
        EXPECT_NE(size, Size(64, 32)) << "the catalog's size";
        EXPECT_EQ(rec.startingWith("error"), (std::vector<std::string>{"error cannot decode picture \"" +
                                                                       (root / c.file).string() + "\": " + c.why}));
    }
}

// A bad row costs only itself: load still returns true and keeps ok.png. It returns false for a
// folder that does not exist, which adds the third error.
TEST_F(EngineTest, CatalogProblemsAreReportedNamingTheRow) {
    std::ofstream(root / "assets.tsv") << "picture\tok.png\t1\t2\npicture\tbad.png\tx\t2\nnonsense\n";
    EXPECT_TRUE(director().assets().load(root.string()));
    EXPECT_EQ(rec.startingWith("error").size(), 2u);
    EXPECT_TRUE(director().assets().pictureSize("ok.png").has_value());
    EXPECT_FALSE(director().assets().load((root / "nowhere").string()));
    EXPECT_EQ(rec.startingWith("error").size(), 3u);

    // Sizes are plain non-negative decimals; what else a number parser takes is not a size.
    const std::string good[] = {"0", "12", "1024", "12.5", "007"};
    // The 400 nines are digits only, but the number is beyond the range of a double, so the right
    // form alone is not enough.
    const std::string bad[] = {"inf", "nan", "1e300", "1e3", "0x10", "-1", "+3", " 7", "7 ", "1.", ".5", "1.2.3",
                               "", std::string(400, '9')};
    std::string text;
    for (const auto& g : good) text += "picture\tgood " + g + "\t" + g + "\t" + g + "\n";
    // The height is valid here and the width is valid in the "tall" row, so each row has one fault
    // and gives one error.
    for (const auto& b : bad) text += "picture\tbad " + b + "\t" + b + "\t1\n";
    text += "picture\ttall\t1\tinf\n";
    std::ofstream(root / "assets.tsv", std::ios::binary) << text;
    rec.lines.clear();
    EXPECT_TRUE(director().assets().load(root.string()));
    for (const auto& g : good) EXPECT_TRUE(director().assets().pictureSize("good " + g).has_value()) << g;
    const auto errors = rec.startingWith("error");
    // Asserted, not just expected, because the loop below indexes errors by row.
    ASSERT_EQ(errors.size(), std::size(bad) + 1);
    const std::string catalog = "error asset catalog \"" + (root / "assets.tsv").string() + "\" line ";
    for (std::size_t i = 0; i < std::size(bad); ++i) {
        SCOPED_TRACE(bad[i]);
        EXPECT_EQ(errors[i], catalog + std::to_string(std::size(good) + i + 1) + " (\"bad " + bad[i] + "\"): the width \"" +
                                 bad[i] + "\" is not a plain non-negative decimal number");
        EXPECT_FALSE(director().assets().pictureSize("bad " + bad[i]).has_value());
    }
    EXPECT_EQ(errors.back(), catalog + std::to_string(std::size(good) + std::size(bad) + 1) +
                                 " (\"tall\"): the height \"inf\" is not a plain non-negative decimal number");
}

// %2.0f pads to two characters, so 7 becomes " 7" while 512 is left as it is. The 300-character
// string shows that format does not cut its result to a short fixed buffer.
TEST_F(EngineTest, LogsRecordTheFormattedLine) {
    engine::log("Name -> %s Tag-> %i Scale->%f", "", -1, 1.0);
    engine::log("Vec2(POSX*%2.0f,POSY*%2.0f)", 512.0, 7.0);
    androidLog(3, "main", "%s", "start");
    EXPECT_EQ(format("NI_Hints%d.png", 3), "NI_Hints3.png");
    EXPECT_EQ(format("%s", std::string(300, 'x').c_str()).size(), 300u);
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"log Name ->  Tag-> -1 Scale->1.000000", "log Vec2(POSX*512,POSY* 7)",
                                                   "android 3 main start"}));
}

TEST_F(EngineTest, ParticleSystemsReportOnFirstEntryAndStayWhenSpent) {
    Layer* layer = startScene();
    Picture* tool = Picture::create("a.png");
    tool->setPosition(200, 100);
    layer->addChild(tool);
    auto* shower = ParticleSystem::create("burst.plist");
    shower->setPosition(10, 20);
    shower->setDuration(0.5f);
    tool->addChild(shower);
    // The report gives the position in the scene, not in the parent. The tool is 100 x 50 and
    // centred on (200, 100), so its lower left corner is (150, 75); adding (10, 20) gives (160,
    // 95).
    EXPECT_EQ(rec.startingWith("particle"), (std::vector<std::string>{"particle burst.plist 160 95"}));
    EXPECT_TRUE(shower->isActive());
    // 0.5 s is 30 frames, so 31 are enough to spend the system.
    frames(31);
    EXPECT_FALSE(shower->isActive());
    EXPECT_EQ(shower->getParent(), tool);  // never removed by itself
    shower->resetSystem();
    EXPECT_TRUE(shower->isActive());
    shower->stopSystem();
    EXPECT_FALSE(shower->isActive());
    // Restarting with resetSystem does not report again; the single line is from entering the
    // scene.
    EXPECT_EQ(rec.startingWith("particle").size(), 1u);
}

// The smallest concrete Application: its hooks do nothing, since the test needs only construction
// and destruction.
struct App : Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Constructing an Application makes it the current instance and destroying it clears that again.
// The inner block ends the object's life before the last check.
TEST_F(EngineTest, TheApplicationRegistersItselfWithTheDirector) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        App app;
        EXPECT_EQ(Application::getInstance(), &app);
        director().setOpenGLView(GLView::create("Glimmerfold"));
        EXPECT_EQ(director().getOpenGLView()->getName(), "Glimmerfold");
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

}  // namespace
}  // namespace enginetest
