// Activity calls and speech, made inside a running host and read from its trace.
#include <gmock/gmock.h>

#include "app/globals.h"
#include "bridge/ActivityCall.h"
#include "bridge/TextToSpeechController.h"
#include "shell_support.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace shell;

namespace {
// Number of class references the bridge's registry still holds. The tests expect 0 after a call,
// so a path that keeps its reference shows up here.
int classRefsHeld() { return engine::Director::get().bridge().registry().classRefsHeld(); }
}  // namespace

// Each call reaches its method by exact name and signature: the host's activity
// only answers those.
TEST(ActivityCall, EachServiceReachesItsMethod) {
    struct Case {
        void (*call)();
        const char* line;
    };
    // `call` is a plain function pointer without parameters, so the one service that takes a text
    // is wrapped in a captureless lambda.
    const Case cases[] = {
        {activity::showMore, "activity showMore"},
        {activity::showInterstitial, "activity showInterstitial"},
        {activity::stopTextToSpeech, "activity StopTextToSpeech"},
        {[] { activity::playTextToSpeech("Use the cotton"); }, "activity PlayTextToSpeech \"Use the cotton\""},
    };
    for (const Case& c : cases) {
        // A new host for each case, with an empty script: the title speaks only at frame 348, so
        // the trace holds nothing but the line of c.call().
        auto h = play("");
        c.call();
        EXPECT_THAT(untimed(h->linesOf("activity")), ElementsAre(c.line));
        EXPECT_EQ(classRefsHeld(), 0) << c.line;
    }
}

TEST(Speech, EveryTextCutsOffTheOneBefore) {
    auto h = play("");
    TextToSpeechController::text_To_Speech("Clean the wound", strVocalLang);
    TextToSpeechController::text_To_Speech("", strVocalLang);
    TextToSpeechController::text_To_Speech("Caf\xc3\xa9 \"quoted\"", "de-de");  // language is not handed on
    // ElementsAre checks the order too: a stop precedes each play, even for the first text and the
    // empty one. The UTF-8 bytes pass unchanged, while the trace escapes the quotes.
    EXPECT_THAT(untimed(h->linesOf("activity")),
                ElementsAre("activity StopTextToSpeech", "activity PlayTextToSpeech \"Clean the wound\"",
                            "activity StopTextToSpeech", "activity PlayTextToSpeech \"\"",
                            "activity StopTextToSpeech",
                            "activity PlayTextToSpeech \"Caf\xc3\xa9 \\\"quoted\\\"\""));
    EXPECT_EQ(classRefsHeld(), 0);
}

TEST(ActivityCall, MissingActivitySkipsSilentlyAndIsLookedUpAgainNextTime) {
    auto h = play("activity off");
    EXPECT_FALSE(activity::callStatic("showMore", "()V"));
    TextToSpeechController::text_To_Speech("Nobody hears this", strVocalLang);
    activity::showInterstitial();
    EXPECT_THAT(h->linesOf("activity"), IsEmpty());

    // Still the same host: a lookup that failed must not be remembered, or callStatic would go on
    // returning false here.
    more(*h, "activity on");
    EXPECT_TRUE(activity::callStatic("showMore", "()V"));
    EXPECT_THAT(untimed(h->linesOf("activity")), ElementsAre("activity showMore"));
    EXPECT_EQ(classRefsHeld(), 0);
    EXPECT_FALSE(h->hasErrorLines());
}

TEST(ActivityCall, UnknownMethodOrSignatureIsSkipped) {
    auto h = play("");
    // First a known name with the wrong signature, then a valid signature with an unknown name.
    EXPECT_FALSE(activity::callStatic("showMore", "(Ljava/lang/String;)V", "x"));
    EXPECT_FALSE(activity::callStatic("closeApp", "()V"));
    EXPECT_THAT(h->linesOf("activity"), IsEmpty());
    EXPECT_EQ(classRefsHeld(), 0);
}
