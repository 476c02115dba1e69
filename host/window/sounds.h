#pragma once
// Plays the game's sound effects through SDL2_mixer when their file exists under
// the asset root; the others, and all of them when there is no sound device,
// stay silent. The sound device is opened with the first file that exists.
#include <map>
#include <string>

struct Mix_Chunk;

namespace window {

class Sounds {
public:
    explicit Sounds(std::string assetRoot);
    ~Sounds();
    Sounds(const Sounds&) = delete;
    Sounds& operator=(const Sounds&) = delete;

    void play(const std::string& file, unsigned id, bool loop);
    void stop(unsigned id);
    void stopAll();
    void pauseAll();
    void resumeAll();

private:
    Mix_Chunk* load(const std::string& file);
    bool openDevice();

    std::string root_;
    enum class Device { Unopened, Open, Failed } device_ = Device::Unopened;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: no such file, or unreadable
    std::map<int, unsigned> channelIds_;        // the effect each channel last played
};

}  // namespace window
