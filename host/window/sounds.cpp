/*
 * Loads effects on first use, caches them by file name and plays them on mixer channels. play()
 * goes through load(), which opens the device when a file is found, so a non-null chunk implies an
 * open device. channelIds_ ties the game's ids to channels so that stop() can find them.
 */
#include "host/window/sounds.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <iostream>
#include <system_error>

namespace window {

namespace {
constexpr int kChannels = 16;
}

Sounds::Sounds(std::string assetRoot) : root_(std::move(assetRoot)) {}

Sounds::~Sounds() {
    // Without an open device there is no loaded chunk and nothing to shut down.
    if (device_ != Device::Open) return;
    // Channels are halted before their chunks are freed, and the chunks are freed while the mixer
    // is still open.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Sounds::openDevice() {
    if (device_ == Device::Unopened) {
        // Set first, so that a failure on either path below sticks: the device is tried once and
        // the message printed once.
        device_ = Device::Failed;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::cerr << "quenmorrow: no sound device (" << SDL_GetError() << "): sound effects are silent\n";
        } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            std::cerr << "quenmorrow: no sound device (" << Mix_GetError() << "): sound effects are silent\n";
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            Mix_AllocateChannels(kChannels);
            device_ = Device::Open;
        }
    }
    return device_ == Device::Open;
}

Mix_Chunk* Sounds::load(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    const std::filesystem::path path = std::filesystem::path(root_) / file;
    std::error_code ec;
    if (!file.empty() && std::filesystem::is_regular_file(path, ec) && openDevice()) {
        chunk = Mix_LoadWAV(path.c_str());
    }
    // A missing or damaged file costs one look, not one per play.
    chunks_.emplace(file, chunk);
    return chunk;
}

void Sounds::play(const std::string& file, unsigned id, bool loop) {
    Mix_Chunk* chunk = load(file);
    if (!chunk) return;
    // Takes a free channel; with all 16 busy the result is -1 and the effect is dropped. Loops of
    // -1 repeat until halted, 0 plays once.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel >= 0) channelIds_[channel] = id;
}

// An effect that ended by itself keeps its entry until its channel is reused and the entry
// overwritten. Halting such an idle channel does nothing.
void Sounds::stop(unsigned id) {
    if (device_ != Device::Open) return;
    for (auto it = channelIds_.begin(); it != channelIds_.end(); ++it) {
        if (it->second != id) continue;
        Mix_HaltChannel(it->first);
        channelIds_.erase(it);
        return;
    }
}

void Sounds::stopAll() {
    if (device_ != Device::Open) return;
    Mix_HaltChannel(-1);
    channelIds_.clear();
}

void Sounds::pauseAll() {
    if (device_ == Device::Open) Mix_Pause(-1);
}

void Sounds::resumeAll() {
    if (device_ == Device::Open) Mix_Resume(-1);
}

}  // namespace window
