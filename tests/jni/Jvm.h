#pragma once
// The one Java VM of this test binary (started by main with -Xcheck:jni and the
// stand-in activity on its class path) and what the tests read back from it.
#include <jni.h>

#include <set>
#include <string>
#include <vector>

#include "engine/bridge.h"

namespace jvm {

void start();  // once, before the first test; aborts when no VM can be started
void stop();

JavaVM* vm();
JNIEnv* env();  // the main thread's

// The activity's calls since the last take, oldest first, as UTF-8 of Java's own
// encoding: e.g. "StopTextToSpeech", "PlayTextToSpeech \"text\"".
std::vector<std::string> takeCalls();
void failNextCalls(int n);       // the next n activity services throw after recording
bool lastCallerAlive();          // the thread of the last activity call is still alive
void resetActivity();

// Java's own reading of the bytes as UTF-8, written back as UTF-8 by Java.
std::string javaUtf8RoundTrip(const std::string& bytes);

// JNI local references the calling thread holds right now.
int localRefs();

// What the VM printed (its checked-JNI warnings among it) since the last take.
std::string takeVmOutput();

// A backend in front of the real one that can make the activity class or a method
// look missing to it, so the JNI lookup itself fails.
class Redirect final : public engine::BridgeBackend {
public:
    explicit Redirect(engine::BridgeBackend& real) : real_(real) {}
    std::string classPath;              // non-empty: looked up instead of the asked class
    std::set<std::string> missing;      // methods looked up under a name the class lacks
    std::set<std::string> wrongSigned;  // methods looked up with a signature they lack
    void passThrough() {
        classPath.clear();
        missing.clear();
        wrongSigned.clear();
    }

    bool findStaticMethod(engine::StaticMethod& out, const char* cls, const char* name,
                          const char* sig) override {
        const std::string n = missing.count(name) ? std::string(name) + "Gone" : std::string(name);
        return real_.findStaticMethod(out, classPath.empty() ? cls : classPath.c_str(), n.c_str(),
                                      wrongSigned.count(name) ? "(I)V" : sig);
    }
    void callStaticVoid(const engine::StaticMethod& m) override { real_.callStaticVoid(m); }
    void callStaticVoid(const engine::StaticMethod& m, const char* t) override { real_.callStaticVoid(m, t); }
    void releaseClass(engine::StaticMethod& m) override { real_.releaseClass(m); }

private:
    engine::BridgeBackend& real_;
};

}  // namespace jvm
