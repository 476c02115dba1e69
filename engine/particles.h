#pragma once
// A particle system made from a plist description. It is never removed
// automatically: a spent system stays, emitting nothing, at O(1) cost per frame.
#include <cstdint>
#include <string>

#include "engine/node.h"

namespace engine {

class ParticleSystem : public Node {
public:
    // A description that is not an asset gives a system that emits nothing, and the
    // run records `error missing particle "NAME"`.
    static ParticleSystem* create(const std::string& plist);
    bool initWithFile(const std::string& plist);

    // Seconds of emission from the (re)start; -1 emits until stopped.
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void stopSystem();
    // Restarts the emission from now.
    void resetSystem();
    bool isActive() const;
    const std::string& getFile() const { return file_; }

    void onEnter() override;

protected:
    ParticleSystem() = default;

private:
    std::string file_;
    bool valid_ = false;
    float duration_ = -1.0f;
    bool stopped_ = false;
    bool announced_ = false;
    std::int64_t startFrame_ = -1;  // frame the emission (re)started; -1 until it runs
};

}  // namespace engine
