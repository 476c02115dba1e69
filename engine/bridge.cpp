/*
 * Answers method lookups from a set of registered strings and reports calls to the Director's
 * observer, while Bridge picks the backend in use. A caller fills a StaticMethod through
 * findStaticMethod(), passes it to callStaticVoid(), then hands it to releaseClass().
 */
#include "engine/bridge.h"

#include "engine/director.h"

namespace engine {
namespace {

// The separator keeps "ab" + "c" distinct from "a" + "bc".
std::string methodKey(const std::string& classPath, const std::string& name, const std::string& signature) {
    return classPath + "\n" + name + "\n" + signature;
}

}  // namespace

void RecordingBridge::addMethod(const std::string& classPath, const std::string& name, const std::string& signature) {
    methods_.insert(methodKey(classPath, name, signature));
}

void RecordingBridge::setClassPresent(const std::string& classPath, bool present) {
    if (present) missing_.erase(classPath);
    else missing_.insert(classPath);
}

bool RecordingBridge::findStaticMethod(StaticMethod& out, const char* classPath, const char* name,
                                       const char* signature) {
    if (!classPath || !name || !signature) return false;
    // Absence is kept apart from methods_, so a class made present again has its methods back.
    if (missing_.count(classPath)) return false;
    auto it = methods_.find(methodKey(classPath, name, signature));
    if (it == methods_.end()) return false;
    // Opaque tokens, non-null like a device's references; only the name is read back.
    out.classRef = this;
    // Set elements stay put when others are inserted, so this pointer holds while the entry
    // exists.
    out.methodId = const_cast<std::string*>(&*it);
    out.method = name;
    ++held_;
    return true;
}

void RecordingBridge::callStaticVoid(const StaticMethod& m) {
    if (m.methodId) Director::get().observer().activityCalled(m.method, nullptr);
}

void RecordingBridge::callStaticVoid(const StaticMethod& m, const char* utf8Text) {
    // Null text becomes "", because a null pointer reports a call without argument.
    if (m.methodId) Director::get().observer().activityCalled(m.method, utf8Text ? utf8Text : "");
}

void RecordingBridge::releaseClass(StaticMethod& m) {
    if (!m.classRef) return;
    // Clearing the reference makes a second release harmless to the count.
    m.classRef = nullptr;
    --held_;
}

Bridge::Bridge() : backend_(&registry_) {}

void Bridge::setBackend(BridgeBackend* backend) { backend_ = backend ? backend : &registry_; }

}  // namespace engine
