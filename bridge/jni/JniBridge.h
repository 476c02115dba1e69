#pragma once
// The activity bridge over the real JNI API, for a device build: the glue hands it
// the process's Java VM and sets it as the engine bridge's backend.
//
// Every lookup and call runs on the calling thread's JNI environment; a thread the
// VM does not know yet is attached on first use and detached when it ends. A
// failed lookup or a method that throws leaves no Java exception pending, and no
// local reference outlives the call that made it.
#include <jni.h>

#include "engine/bridge.h"

class JniBridge final : public engine::BridgeBackend {
public:
    explicit JniBridge(JavaVM* vm) : vm_(vm) {}

    bool findStaticMethod(engine::StaticMethod& out, const char* classPath, const char* name,
                          const char* signature) override;
    void callStaticVoid(const engine::StaticMethod& m) override;
    void callStaticVoid(const engine::StaticMethod& m, const char* utf8Text) override;
    void releaseClass(engine::StaticMethod& m) override;

private:
    // The calling thread's environment, or null when the thread cannot be attached.
    JNIEnv* env();

    JavaVM* vm_;
};
