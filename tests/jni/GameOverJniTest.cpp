// The real game, played by the host on its virtual clock, with its activity calls
// going through the JNI backend into the VM instead of the host's registry.
#include <gtest/gtest.h>

#include "Jvm.h"
#include "bridge/jni/JniBridge.h"
#include "engine/director.h"
#include "host/host.h"

namespace {

TEST(GameOverJni, TheTitleSpeaksAndOpensMoreAppsInTheVm) {
    jvm::resetActivity();
    jvm::takeVmOutput();
    JniBridge jni{jvm::vm()};
    host::Host h;
    ASSERT_TRUE(h.start()) << h.error();
    engine::Director::get().bridge().setBackend(&jni);
    // The splash hands over to the title at 5.8 s; its more-apps button sits at (963, 708).
    ASSERT_EQ(h.run("wait 6\ntap 963 708\nwait 0.5"), 0) << h.error();
    EXPECT_EQ(jvm::takeCalls(),
              (std::vector<std::string>{"StopTextToSpeech", "PlayTextToSpeech \"Quenmorrow\"", "showMore"}));
    EXPECT_FALSE(jvm::env()->ExceptionCheck());
    EXPECT_EQ(jvm::takeVmOutput(), "");
    EXPECT_FALSE(h.hasErrorLines()) << h.trace();
}

}  // namespace
