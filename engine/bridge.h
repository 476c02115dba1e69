#pragma once
// The activity bridge: look up a static method of a Java class by class path, name
// and signature, call it with no argument or one UTF-8 text, release the class.
// The backend is the device's JNI or, on this machine, a recording registry.
#include <set>
#include <string>

namespace engine {

struct StaticMethod {
    void* classRef = nullptr;  // backend's local class reference
    void* methodId = nullptr;
    std::string method;        // the method's name, for reporting
};

class BridgeBackend {
public:
    virtual ~BridgeBackend() = default;
    // False when the class or the method is missing; nothing is left pending.
    virtual bool findStaticMethod(StaticMethod& out, const char* classPath, const char* name,
                                  const char* signature) = 0;
    virtual void callStaticVoid(const StaticMethod& m) = 0;
    virtual void callStaticVoid(const StaticMethod& m, const char* utf8Text) = 0;
    virtual void releaseClass(StaticMethod& m) = 0;
};

// Default backend: a registry of the classes and methods the Android side offers.
// Calls are reported to the observer as `activityCalled`.
class RecordingBridge final : public BridgeBackend {
public:
    void addMethod(const std::string& classPath, const std::string& name, const std::string& signature);
    // A missing class makes every lookup on it fail.
    void setClassPresent(const std::string& classPath, bool present);

    bool findStaticMethod(StaticMethod& out, const char* classPath, const char* name,
                          const char* signature) override;
    void callStaticVoid(const StaticMethod& m) override;
    void callStaticVoid(const StaticMethod& m, const char* utf8Text) override;
    void releaseClass(StaticMethod& m) override;

    int classRefsHeld() const { return held_; }

private:
    std::set<std::string> methods_;  // "class\nname\nsignature"
    std::set<std::string> missing_;
    int held_ = 0;
};

class Bridge {
public:
    Bridge();
    // Null restores the recording registry.
    void setBackend(BridgeBackend* backend);
    BridgeBackend& backend() { return *backend_; }
    RecordingBridge& registry() { return registry_; }

    bool findStaticMethod(StaticMethod& out, const char* classPath, const char* name, const char* signature) {
        return backend_->findStaticMethod(out, classPath, name, signature);
    }
    void callStaticVoid(const StaticMethod& m) { backend_->callStaticVoid(m); }
    void callStaticVoid(const StaticMethod& m, const char* text) { backend_->callStaticVoid(m, text); }
    void releaseClass(StaticMethod& m) { backend_->releaseClass(m); }

private:
    RecordingBridge registry_;
    BridgeBackend* backend_;
};

}  // namespace engine
