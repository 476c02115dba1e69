#include "engine/audio.h"

#include <algorithm>

#include "engine/director.h"

namespace engine {

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
    // Ids are never reused, so a stale stop can never cut off an unrelated sound.
    const unsigned id = nextId_++;
    Director& director = Director::get();
    if (!director.assets().hasSound(file)) director.observer().error("missing sound \"" + file + "\"");
    director.observer().soundPlayed(file, id, loop);
    // A one-shot has no length on this machine: it is over as soon as it starts.
    if (loop) playing_.push_back({id, file, loop, false});
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    Director::get().observer().soundStopped(id);
    auto it = std::find_if(playing_.begin(), playing_.end(), [id](const Effect& e) { return e.id == id; });
    if (it != playing_.end()) playing_.erase(it);
}

void AudioEngine::stopAllEffects() {
    Director::get().observer().soundStoppedAll();
    playing_.clear();
}

void AudioEngine::pauseAllEffects() {
    Director::get().observer().soundPausedAll();
    for (Effect& e : playing_) e.paused = true;
}

void AudioEngine::resumeAllEffects() {
    Director::get().observer().soundResumedAll();
    for (Effect& e : playing_) e.paused = false;
}

void AudioEngine::pauseBackgroundMusic() { Director::get().observer().musicPaused(); }
void AudioEngine::resumeBackgroundMusic() { Director::get().observer().musicResumed(); }
void AudioEngine::stopBackgroundMusic() { Director::get().observer().musicStopped(); }

}  // namespace engine
