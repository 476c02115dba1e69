/*
 * Keeps the ids of looped effects and looks each one up in the audio's list of playing effects
 * before acting on it, so a loop that ended elsewhere is dropped or passed over.
 */
#include "levels/common/LoopedSounds.h"

#include <algorithm>

#include "engine/director.h"

namespace {

bool isPlaying(unsigned id) {
    const auto& playing = engine::Director::get().audio().playing();
    return std::any_of(playing.begin(), playing.end(), [id](const auto& effect) { return effect.id == id; });
}

}  // namespace

unsigned LoopedSounds::playLooped(const char* file) {
    // Loops stopped meanwhile need no keeping: a rub's loop starts again and again.
    std::erase_if(loopIds_, [](unsigned id) { return !isPlaying(id); });
    const unsigned id = engine::Director::get().audio().playEffect(file, true);
    loopIds_.push_back(id);
    return id;
}

void LoopedSounds::stopLoops() {
    for (unsigned id : loopIds_)
        if (isPlaying(id)) engine::Director::get().audio().stopEffect(id);
    // Emptied, so a second call finds nothing to stop.
    loopIds_.clear();
}
