// The JNI backend on its own, in a real VM: what the game's activity call relies on.
#include <gtest/gtest.h>

#include <thread>

#include "Jvm.h"
#include "bridge/jni/JniBridge.h"

namespace {

constexpr const char* kActivity = "com/vintorelle/Quenmorrow/AppActivity";

class JniBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        jvm::resetActivity();
        jvm::takeVmOutput();
    }
    void TearDown() override {
        EXPECT_FALSE(jvm::env()->ExceptionCheck());
        // Checked JNI reports a missed exception check or a local reference overflow here.
        EXPECT_EQ(jvm::takeVmOutput(), "");
    }

    // What the game's activity call does: look up, call, release.
    bool call(const char* method, const char* signature, const char* text = nullptr,
              const char* classPath = kActivity) {
        engine::StaticMethod m;
        if (!bridge.findStaticMethod(m, classPath, method, signature)) return false;
        if (text)
            bridge.callStaticVoid(m, text);
        else
            bridge.callStaticVoid(m);
        bridge.releaseClass(m);
        return true;
    }
    bool speak(const char* text) { return call("PlayTextToSpeech", "(Ljava/lang/String;)V", text); }

    JniBridge bridge{jvm::vm()};
};

TEST_F(JniBridgeTest, FoundMethodsAreCalledWithTheirText) {
    ASSERT_TRUE(call("StopTextToSpeech", "()V"));
    ASSERT_TRUE(speak("Take the cotton"));
    ASSERT_TRUE(call("showMore", "()V"));
    ASSERT_TRUE(call("showInterstitial", "()V"));
    ASSERT_TRUE(speak(""));
    EXPECT_EQ(jvm::takeCalls(),
              (std::vector<std::string>{"StopTextToSpeech", "PlayTextToSpeech \"Take the cotton\"", "showMore",
                                        "showInterstitial", "PlayTextToSpeech \"\""}));
}

TEST_F(JniBridgeTest, LookupNamesTheMethodAndReleaseForgetsTheClass) {
    engine::StaticMethod m;
    ASSERT_TRUE(bridge.findStaticMethod(m, kActivity, "showMore", "()V"));
    EXPECT_EQ(m.method, "showMore");
    EXPECT_NE(m.classRef, nullptr);
    EXPECT_NE(m.methodId, nullptr);
    bridge.releaseClass(m);
    EXPECT_EQ(m.classRef, nullptr);
    // A released method is not callable any more, and a second release is harmless.
    bridge.callStaticVoid(m);
    bridge.releaseClass(m);
    EXPECT_TRUE(jvm::takeCalls().empty());
}

// Standard UTF-8 in, the same characters out on the Java side. Ill-formed bytes
// become one U+FFFD per maximal invalid part, as Java's own decoder does, except
// that Java takes an encoded surrogate as a single part.
TEST_F(JniBridgeTest, TextArrivesAsTheCharactersItEncodes) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string arrives;  // as Java encodes it back to UTF-8
        bool asJavaReadsIt = true;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    const std::vector<Case> cases = {
        {"ASCII", "Apply the cream", "Apply the cream"},
        {"two-byte letters", "Gr\xC3\xBC\xC3\x9F" "e, se\xC3\xB1or", "Gr\xC3\xBC\xC3\x9F" "e, se\xC3\xB1or"},
        {"three-byte script", "\xE8\xB6\xBE\xE3\x81\xAE\xE7\x88\xAA", "\xE8\xB6\xBE\xE3\x81\xAE\xE7\x88\xAA"},
        {"outside the basic plane", "ok \xF0\x9F\x98\x80 \xF0\x9F\xA6\xB6!", "ok \xF0\x9F\x98\x80 \xF0\x9F\xA6\xB6!"},
        {"around the surrogates", "\xED\x9F\xBF\xEE\x80\x80", "\xED\x9F\xBF\xEE\x80\x80"},
        {"highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"byte order mark and U+FFFF", "\xEF\xBB\xBF\xEF\xBF\xBF", "\xEF\xBB\xBF\xEF\xBF\xBF"},
        {"stray continuation byte", "a\x80" "b", "a" + fffd + "b"},
        {"lead without its continuation", "a\xC3 b", "a" + fffd + " b"},
        {"truncated at the end", "a\xF0\x9F\x98", "a" + fffd},
        {"overlong slash", "\xC0\xAF", fffd + fffd},
        {"overlong three-byte", "\xE0\x80\xAF", fffd + fffd + fffd},
        {"encoded surrogate", "\xED\xA0\x80", fffd + fffd + fffd, false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
        {"bytes that never occur", "\xFE\xFF", fffd + fffd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(speak(c.bytes.c_str()));
        EXPECT_EQ(jvm::takeCalls(), std::vector<std::string>{"PlayTextToSpeech \"" + c.arrives + "\""});
        if (c.asJavaReadsIt) {
            EXPECT_EQ(jvm::javaUtf8RoundTrip(c.bytes), c.arrives) << "Java reads them otherwise";
        }
    }
}

// A failed lookup leaves a Java error pending; the bridge clears it, frees the class
// it found on the way, and the very next call works.
TEST_F(JniBridgeTest, FailedLookupsSkipAndLeaveNothingBehind) {
    struct Case {
        const char* what;
        const char* classPath;
        const char* method;
        const char* signature;
    };
    const Case cases[] = {
        {"missing class", "com/vintorelle/Quenmorrow/NoSuchActivity", "showMore", "()V"},
        {"class path in dotted form", "com.vintorelle.Quenmorrow.AppActivity", "showMore", "()V"},
        {"missing method", kActivity, "showLess", "()V"},
        {"wrong signature", kActivity, "PlayTextToSpeech", "()V"},
        {"instance method name", kActivity, "toString", "()Ljava/lang/String;"},
    };
    const int before = jvm::localRefs();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::StaticMethod m;
        EXPECT_FALSE(bridge.findStaticMethod(m, c.classPath, c.method, c.signature));
        EXPECT_EQ(m.classRef, nullptr);
        EXPECT_FALSE(jvm::env()->ExceptionCheck());
        EXPECT_EQ(jvm::localRefs(), before);
        ASSERT_TRUE(call("showMore", "()V"));
        EXPECT_EQ(jvm::takeCalls(), std::vector<std::string>{"showMore"});
    }
}

TEST_F(JniBridgeTest, AThrowingMethodIsClearedAndTheNextCallWorks) {
    jvm::failNextCalls(2);
    EXPECT_TRUE(call("showInterstitial", "()V"));
    EXPECT_FALSE(jvm::env()->ExceptionCheck());
    EXPECT_TRUE(speak("thrown away"));
    EXPECT_FALSE(jvm::env()->ExceptionCheck());
    EXPECT_TRUE(speak("heard"));
    EXPECT_EQ(jvm::takeCalls(), (std::vector<std::string>{"showInterstitial", "PlayTextToSpeech \"thrown away\"",
                                                          "PlayTextToSpeech \"heard\""}));
}

// The check below would be blind if the count missed a leak, so it is shown one first.
TEST_F(JniBridgeTest, ManyCallsLeaveNoLocalReference) {
    JNIEnv* e = jvm::env();
    const int start = jvm::localRefs();
    jclass leaked = e->FindClass(kActivity);
    ASSERT_EQ(jvm::localRefs(), start + 1);
    e->DeleteLocalRef(leaked);
    ASSERT_EQ(jvm::localRefs(), start);

    jvm::failNextCalls(100);
    for (int i = 0; i < 1000; ++i) {
        call("StopTextToSpeech", "()V");
        speak("Now the injection \xF0\x9F\x92\x89");
        call("showMore", "()V");
        call("showInterstitial", "()V");
        call("showMore", "()V", nullptr, "com/vintorelle/Quenmorrow/NoSuchActivity");
        call("showLess", "()V");
    }
    EXPECT_EQ(jvm::localRefs(), start);
    EXPECT_EQ(jvm::takeCalls().size(), 4000u);
}

// A thread the VM has never seen is attached for the call and detached when it ends.
TEST_F(JniBridgeTest, AnUnattachedThreadIsAttachedAndDetachedAtItsEnd) {
    bool found = false;
    bool callerAliveDuringCall = false;
    std::thread worker([&] {
        found = speak("from another thread");
        found = call("showMore", "()V") && found;
        callerAliveDuringCall = jvm::lastCallerAlive();
    });
    worker.join();
    EXPECT_TRUE(found);
    EXPECT_TRUE(callerAliveDuringCall);
    EXPECT_FALSE(jvm::lastCallerAlive());
    EXPECT_EQ(jvm::takeCalls(),
              (std::vector<std::string>{"PlayTextToSpeech \"from another thread\"", "showMore"}));
}

TEST(JniBridgeWithoutVm, EveryLookupFails) {
    JniBridge none(nullptr);
    engine::StaticMethod m;
    EXPECT_FALSE(none.findStaticMethod(m, kActivity, "showMore", "()V"));
}

}  // namespace
