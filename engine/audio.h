#pragma once
// Sound effects and background music. No sound is made on this machine: every
// call is reported to the observer. Effect ids are unique and increasing from 1;
// 0 is never issued; stopping an unknown or finished id does nothing.
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
public:
    // Pitch 1, pan 0, gain 1. A file that is not an asset plays silence (an id is
    // still issued) and the run records `error missing sound "NAME"`.
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    // Resume brings back only the effects that were paused.
    void pauseAllEffects();
    void resumeAllEffects();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();

    // Effects still playing (looped ones until stopped), in id order.
    struct Effect { unsigned id; std::string file; bool loop; bool paused; };
    const std::vector<Effect>& playing() const { return playing_; }

private:
    std::vector<Effect> playing_;
    unsigned nextId_ = 1;
};

}  // namespace engine
