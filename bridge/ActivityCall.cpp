#include "bridge/ActivityCall.h"

#include "engine/director.h"

namespace activity {
namespace {

// Looked up at every call on purpose: the activity may come and go, and a missing
// class or method must cost one skipped call, never a stale handle.
template <class Call>
bool withStaticMethod(const char* method, const char* signature, Call call) {
    engine::Bridge& bridge = engine::Director::get().bridge();
    engine::StaticMethod found;
    if (!bridge.findStaticMethod(found, kActivityClass, method, signature)) return false;
    call(bridge, found);
    bridge.releaseClass(found);
    return true;
}

}  // namespace

bool callStatic(const char* method, const char* signature) {
    return withStaticMethod(method, signature,
                            [](engine::Bridge& b, const engine::StaticMethod& m) { b.callStaticVoid(m); });
}

bool callStatic(const char* method, const char* signature, const char* utf8Text) {
    return withStaticMethod(method, signature, [utf8Text](engine::Bridge& b, const engine::StaticMethod& m) {
        b.callStaticVoid(m, utf8Text ? utf8Text : "");
    });
}

void showMore() { callStatic("showMore", "()V"); }
void showInterstitial() { callStatic("showInterstitial", "()V"); }
void playTextToSpeech(const char* text) { callStatic("PlayTextToSpeech", "(Ljava/lang/String;)V", text); }
void stopTextToSpeech() { callStatic("StopTextToSpeech", "()V"); }

}  // namespace activity
