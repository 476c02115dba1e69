#include "bridge/jni/JniBridge.h"

#include <cstddef>
#include <limits>
#include <string>

#include "bridge/jni/Utf16.h"

namespace {

// A thread this bridge attached is detached when it ends: an attached thread that
// exits without detaching is fatal on Android and keeps a desktop VM from shutting down.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attached;

// A pending exception turns every later JNI call into undefined behaviour, so it
// never survives the step that raised it.
bool clearedException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Android's jni.h declares AttachCurrentThread's out-parameter as JNIEnv**, the
// JDK's as void**: this converts to whichever the header asks for.
struct EnvOut {
    JNIEnv** env;
    operator JNIEnv**() const { return env; }
    operator void**() const { return reinterpret_cast<void**>(env); }
};

}  // namespace

JNIEnv* JniBridge::env() {
    if (!vm_) return nullptr;
    void* env = nullptr;
    const jint got = vm_->GetEnv(&env, JNI_VERSION_1_6);
    if (got == JNI_OK) return static_cast<JNIEnv*>(env);
    if (got != JNI_EDETACHED) return nullptr;
    JNIEnv* fresh = nullptr;
    if (vm_->AttachCurrentThread(EnvOut{&fresh}, nullptr) != JNI_OK) return nullptr;
    attached.vm = vm_;
    return fresh;
}

bool JniBridge::findStaticMethod(engine::StaticMethod& out, const char* classPath, const char* name,
                                 const char* signature) {
    JNIEnv* e = env();
    if (!e) return false;
    jclass cls = e->FindClass(classPath);
    if (!cls) {
        clearedException(e);
        return false;
    }
    jmethodID id = e->GetStaticMethodID(cls, name, signature);
    if (!id) {
        clearedException(e);
        e->DeleteLocalRef(cls);
        return false;
    }
    out.classRef = cls;
    out.methodId = id;
    out.method = name;
    return true;
}

void JniBridge::callStaticVoid(const engine::StaticMethod& m) {
    JNIEnv* e = env();
    if (!e || !m.classRef || !m.methodId) return;
    e->CallStaticVoidMethod(static_cast<jclass>(m.classRef), static_cast<jmethodID>(m.methodId));
    clearedException(e);
}

void JniBridge::callStaticVoid(const engine::StaticMethod& m, const char* utf8Text) {
    JNIEnv* e = env();
    if (!e || !m.classRef || !m.methodId) return;
    const std::u16string text = utf16FromUtf8(utf8Text ? utf8Text : "");
    static_assert(sizeof(char16_t) == sizeof(jchar));
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max())) return;
    jstring str = e->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    if (!str) {
        clearedException(e);  // out of memory: the call is skipped like a failed lookup
        return;
    }
    e->CallStaticVoidMethod(static_cast<jclass>(m.classRef), static_cast<jmethodID>(m.methodId), str);
    clearedException(e);
    e->DeleteLocalRef(str);
}

void JniBridge::releaseClass(engine::StaticMethod& m) {
    if (m.classRef) {
        if (JNIEnv* e = env()) e->DeleteLocalRef(static_cast<jclass>(m.classRef));
    }
    m.classRef = nullptr;
    m.methodId = nullptr;
}
