// The game's own activity calls and speech, run over the JNI backend in a real VM.
#include <gtest/gtest.h>

#include "Jvm.h"
#include "app/globals.h"
#include "bridge/ActivityCall.h"
#include "bridge/TextToSpeechController.h"
#include "bridge/jni/JniBridge.h"
#include "engine/director.h"

namespace {

using Calls = std::vector<std::string>;

class ActivityCallJvm : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobals();
        jvm::resetActivity();
        jvm::takeVmOutput();
        engine::Director::get().bridge().setBackend(&redirect);
    }
    void TearDown() override {
        engine::Director::get().bridge().setBackend(nullptr);
        EXPECT_FALSE(jvm::env()->ExceptionCheck());
        EXPECT_EQ(jvm::takeVmOutput(), "");
    }

    static void speak(const char* text) { TextToSpeechController::text_To_Speech(text, strVocalLang); }

    JniBridge jni{jvm::vm()};
    jvm::Redirect redirect{jni};  // passes everything through until told otherwise
};

TEST_F(ActivityCallJvm, EachServiceArrivesWithItsArgument) {
    speak("Clean the wound with cotton");
    activity::showMore();
    activity::showInterstitial();
    // The language stays on this side: the activity picks the voice.
    TextToSpeechController::text_To_Speech("Clean the wound with cotton", "fr-fr");
    EXPECT_EQ(jvm::takeCalls(), (Calls{"StopTextToSpeech", "PlayTextToSpeech \"Clean the wound with cotton\"",
                                       "showMore", "showInterstitial", "StopTextToSpeech",
                                       "PlayTextToSpeech \"Clean the wound with cotton\""}));
}

TEST_F(ActivityCallJvm, SpokenTextArrivesIntact) {
    const char* texts[] = {
        "",                                          // still a stop and a play, with an empty string
        "Tr\xC3\xA4ufle die Salbe auf, s\xC3\xAD",   // Latin letters with marks
        "\xE3\x81\x8F\xE3\x81\x99\xE3\x82\x8A",     // kana
        "Well done! \xF0\x9F\x8E\x89\xF0\x9F\xA6\xB6",  // outside the basic plane
        "say \"hi\" \\ twice",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        speak(text);
        EXPECT_EQ(jvm::takeCalls(), (Calls{"StopTextToSpeech", "PlayTextToSpeech \"" + std::string(text) + "\""}));
    }
}

// The lookup really fails inside the VM (the redirect only changes what is asked for);
// the call is skipped, nothing is left pending and the next call works.
TEST_F(ActivityCallJvm, AMissingClassOrMethodSkipsOnlyThatCall) {
    struct Case {
        const char* what;
        std::string classPath;
        std::set<std::string> missing, wrongSigned;
        Calls arrive;  // after speaking "Hello", then more apps, then an interstitial
    };
    const Case cases[] = {
        {"missing class", "com/vintorelle/Quenmorrow/GoneActivity", {}, {}, {}},
        {"missing stop", "", {"StopTextToSpeech"}, {}, {"PlayTextToSpeech \"Hello\"", "showMore", "showInterstitial"}},
        {"missing play", "", {"PlayTextToSpeech"}, {}, {"StopTextToSpeech", "showMore", "showInterstitial"}},
        {"play of another signature", "", {}, {"PlayTextToSpeech"}, {"StopTextToSpeech", "showMore", "showInterstitial"}},
        {"missing ads", "", {"showMore", "showInterstitial"}, {}, {"StopTextToSpeech", "PlayTextToSpeech \"Hello\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        redirect.classPath = c.classPath;
        redirect.missing = c.missing;
        redirect.wrongSigned = c.wrongSigned;
        speak("Hello");
        EXPECT_FALSE(jvm::env()->ExceptionCheck());
        activity::showMore();
        EXPECT_FALSE(jvm::env()->ExceptionCheck());
        activity::showInterstitial();
        EXPECT_FALSE(jvm::env()->ExceptionCheck());
        EXPECT_EQ(jvm::takeCalls(), c.arrive);

        redirect.passThrough();
        EXPECT_TRUE(activity::callStatic("showMore", "()V"));
        EXPECT_EQ(jvm::takeCalls(), Calls{"showMore"});
    }
}

TEST_F(ActivityCallJvm, AStopThatThrowsStillLetsTheTextBeSpoken) {
    jvm::failNextCalls(1);
    speak("Now the injection");
    EXPECT_FALSE(jvm::env()->ExceptionCheck());
    speak("And the bandage");
    EXPECT_EQ(jvm::takeCalls(), (Calls{"StopTextToSpeech", "PlayTextToSpeech \"Now the injection\"",
                                       "StopTextToSpeech", "PlayTextToSpeech \"And the bandage\""}));
}

TEST_F(ActivityCallJvm, ManyCallsLeaveNoLocalReference) {
    const int before = jvm::localRefs();
    for (int round = 0; round < 3; ++round) {
        // Found, missing class, missing method: every path the game's calls take.
        redirect.classPath = round == 1 ? "com/vintorelle/Quenmorrow/GoneActivity" : "";
        redirect.missing = round == 2 ? std::set<std::string>{"showMore", "StopTextToSpeech"} : std::set<std::string>{};
        for (int i = 0; i < 500; ++i) {
            speak("Drag the scalpel along the line \xE2\x9C\x82");
            activity::showMore();
            activity::showInterstitial();
        }
        EXPECT_EQ(jvm::localRefs(), before) << "round " << round;
    }
    EXPECT_EQ(jvm::takeCalls().size(), 500u * 4 + 500u * 2);
}

}  // namespace
