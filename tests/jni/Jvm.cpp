/*
 * Hosts a single in-process Java VM and lets the tests drive and inspect the activity class loaded
 * in it. The helpers that talk to the activity look up a static Java method through JNI, call it
 * and abort the process on a pending exception, turning Java strings into plain UTF-8 where there
 * are any. Text printed by the VM takes another path: a hook installed at start appends it to a
 * mutex-guarded buffer, which is emptied on reading. start() has to run before the helpers,
 * because they reach JNI through the VM pointer it sets.
 */
#include "Jvm.h"

#include <jvmti.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace jvm {
namespace {

JavaVM* theVm = nullptr;
JNIEnv* mainEnv = nullptr;

std::mutex outputMutex;
std::string output;

// Formats twice, first only to measure and then into a buffer of that size. The measuring pass
// consumes its argument list, hence the copy. For a 7-character message n is 7, the buffer holds 8
// with the terminator, and 7 are appended.
jint JNICALL captureOutput(FILE* /*stream*/, const char* format, va_list args) {
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, again);
    va_end(again);
    if (n <= 0) return n;
    std::vector<char> text(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    std::fputs(text.data(), stderr);
    std::lock_guard lock(outputMutex);
    output.append(text.data(), static_cast<std::size_t>(n));
    return n;
}

// A helper that fails in the VM leaves the test run without a sound footing.
void check(JNIEnv* e, const char* what) {
    if (!e->ExceptionCheck()) return;
    e->ExceptionDescribe();
    std::fprintf(stderr, "Java exception in the test's own helper: %s\n", what);
    std::abort();
}

// The helpers' own local references go when they leave, so they never count as
// the bridge's.
template <class T>
class Local {
public:
    Local(JNIEnv* e, T ref) : e_(e), ref_(ref) {}
    ~Local() {
        if (ref_) e_->DeleteLocalRef(ref_);
    }
    // Empties the source, so exactly one owner deletes the reference when a helper hands it back
    // by value.
    Local(Local&& other) noexcept : e_(other.e_), ref_(std::exchange(other.ref_, nullptr)) {}
    Local(const Local&) = delete;
    Local& operator=(const Local&) = delete;
    T get() const { return ref_; }

private:
    JNIEnv* e_;
    T ref_;
};

// A JNIEnv belongs to one thread, so it is asked for on each use. GetEnv does not attach: a thread
// unknown to the VM aborts here.
JNIEnv* currentEnv() {
    void* e = nullptr;
    if (theVm->GetEnv(&e, JNI_VERSION_1_6) != JNI_OK) std::abort();
    return static_cast<JNIEnv*>(e);
}

Local<jclass> activityClass(JNIEnv* e) {
    Local<jclass> cls(e, e->FindClass("com/vintorelle/Quenmorrow/AppActivity"));
    check(e, "FindClass AppActivity");
    return cls;
}

jmethodID staticMethod(JNIEnv* e, jclass cls, const char* name, const char* sig) {
    jmethodID id = e->GetStaticMethodID(cls, name, sig);
    check(e, name);
    return id;
}

// Goes through String.getBytes because JNI's own GetStringUTFChars yields modified UTF-8: U+1F600
// would come back as two three-byte surrogates instead of F0 9F 98 80.
std::string utf8Of(JNIEnv* e, jstring s) {
    Local<jclass> stringClass(e, e->FindClass("java/lang/String"));
    check(e, "FindClass String");
    jmethodID getBytes = e->GetMethodID(stringClass.get(), "getBytes", "(Ljava/lang/String;)[B");
    check(e, "String.getBytes");
    Local<jstring> charset(e, e->NewStringUTF("UTF-8"));
    Local<jbyteArray> bytes(e, static_cast<jbyteArray>(e->CallObjectMethod(s, getBytes, charset.get())));
    check(e, "getBytes");
    std::string out(static_cast<std::size_t>(e->GetArrayLength(bytes.get())), '\0');
    e->GetByteArrayRegion(bytes.get(), 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(out.data()));
    check(e, "GetByteArrayRegion");
    return out;
}

jint JNICALL countLocalRoot(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo* info, jlong, jlong,
                            jlong, jlong*, jlong*, jint, void* user) {
    auto* count = static_cast<std::pair<jlong, int>*>(user);
    // The info union holds jni_local only for this reference kind, so the kind is tested first.
    if (kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL && info && info->jni_local.thread_tag == count->first)
        ++count->second;
    return 0;  // roots only: no need to walk the heap behind them
}

}  // namespace

void start() {
    std::string classPath = std::string("-Djava.class.path=") + QM_JNI_CLASS_PATH;
    // Needs to be a named local: the option array points into its buffer until the VM has been
    // created.
    JavaVMOption options[] = {
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {classPath.data(), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureOutput)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    // An option the VM does not know makes creation fail, rather than being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    void* e = nullptr;
    if (JNI_CreateJavaVM(&theVm, &e, &args) != JNI_OK) {
        std::fprintf(stderr, "could not start a Java VM\n");
        std::abort();
    }
    mainEnv = static_cast<JNIEnv*>(e);
}

void stop() {
    if (theVm) theVm->DestroyJavaVM();
    theVm = nullptr;
    mainEnv = nullptr;
}

JavaVM* vm() { return theVm; }
JNIEnv* env() { return mainEnv; }

std::vector<std::string> takeCalls() {
    JNIEnv* e = currentEnv();
    auto cls = activityClass(e);
    Local<jobjectArray> calls(e, static_cast<jobjectArray>(e->CallStaticObjectMethod(
                                     cls.get(), staticMethod(e, cls.get(), "takeCalls", "()[Ljava/lang/String;"))));
    check(e, "takeCalls");
    std::vector<std::string> out;
    const jsize n = e->GetArrayLength(calls.get());
    for (jsize i = 0; i < n; ++i) {
        // Released on every pass, so thousands of recorded calls do not pile up local references,
        // which checked JNI would report.
        Local<jstring> call(e, static_cast<jstring>(e->GetObjectArrayElement(calls.get(), i)));
        check(e, "GetObjectArrayElement");
        out.push_back(utf8Of(e, call.get()));
    }
    return out;
}

void failNextCalls(int n) {
    JNIEnv* e = currentEnv();
    auto cls = activityClass(e);
    e->CallStaticVoidMethod(cls.get(), staticMethod(e, cls.get(), "failNextCalls", "(I)V"), static_cast<jint>(n));
    check(e, "failNextCalls");
}

bool lastCallerAlive() {
    JNIEnv* e = currentEnv();
    auto cls = activityClass(e);
    const jboolean alive =
        e->CallStaticBooleanMethod(cls.get(), staticMethod(e, cls.get(), "lastCallerAlive", "()Z"));
    check(e, "lastCallerAlive");
    return alive == JNI_TRUE;
}

void resetActivity() {
    JNIEnv* e = currentEnv();
    auto cls = activityClass(e);
    e->CallStaticVoidMethod(cls.get(), staticMethod(e, cls.get(), "reset", "()V"));
    check(e, "reset");
}

// Passes the bytes as an array with a length, so embedded zeros survive. Java's decoder replaces
// malformed input: 61 80 62 returns as 61 EF BF BD 62.
std::string javaUtf8RoundTrip(const std::string& bytes) {
    JNIEnv* e = currentEnv();
    Local<jbyteArray> array(e, e->NewByteArray(static_cast<jsize>(bytes.size())));
    check(e, "NewByteArray");
    e->SetByteArrayRegion(array.get(), 0, static_cast<jsize>(bytes.size()),
                          reinterpret_cast<const jbyte*>(bytes.data()));
    Local<jclass> stringClass(e, e->FindClass("java/lang/String"));
    check(e, "FindClass String");
    jmethodID init = e->GetMethodID(stringClass.get(), "<init>", "([BLjava/lang/String;)V");
    check(e, "String.<init>");
    Local<jstring> charset(e, e->NewStringUTF("UTF-8"));
    Local<jstring> decoded(e, static_cast<jstring>(e->NewObject(stringClass.get(), init, array.get(), charset.get())));
    check(e, "new String");
    return utf8Of(e, decoded.get());
}

int localRefs() {
    // Set up once, since each GetEnv request for a JVMTI version creates another environment. Both
    // tagging and the heap walk depend on the tagging capability.
    static jvmtiEnv* ti = [] {
        jvmtiEnv* t = nullptr;
        jvmtiCapabilities caps{};
        caps.can_tag_objects = 1;
        if (theVm->GetEnv(reinterpret_cast<void**>(&t), JVMTI_VERSION_1_2) != JNI_OK ||
            t->AddCapabilities(&caps) != JVMTI_ERROR_NONE) {
            std::fprintf(stderr, "the Java VM offers no heap walk to count local references\n");
            std::abort();
        }
        return t;
    }();
    // A fresh tag on this thread's object picks out its own roots among all threads'.
    static jlong nextTag = 1000;
    // The first count uses 1001. If a worker then counts with 1002, the main thread's roots still
    // carry 1001 and are left out. Untagged threads report 0, which never matches.
    std::pair<jlong, int> count{++nextTag, 0};
    JNIEnv* e = currentEnv();
    jthread self = nullptr;
    if (ti->GetCurrentThread(&self) != JVMTI_ERROR_NONE || ti->SetTag(self, count.first) != JVMTI_ERROR_NONE)
        std::abort();
    // GetCurrentThread returned a local reference of its own; kept until the walk, it would raise
    // the result by one.
    e->DeleteLocalRef(self);
    jvmtiHeapCallbacks callbacks{};
    callbacks.heap_reference_callback = &countLocalRoot;
    if (ti->FollowReferences(0, nullptr, nullptr, &callbacks, &count) != JVMTI_ERROR_NONE) std::abort();
    return count.second;
}

std::string takeVmOutput() {
    std::lock_guard lock(outputMutex);
    std::string out;
    // Swapping under the lock takes the text and empties the buffer in one step, so a message from
    // another VM thread lands in this take or the next, never in both.
    out.swap(output);
    return out;
}

}  // namespace jvm
