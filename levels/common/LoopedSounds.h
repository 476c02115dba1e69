#pragma once
// The looped effects a level has started. A level goes on running through the
// fade that takes it off the screen, so a loop it starts then (from a timer or
// at the end of an action) would play on over the next screen, where nothing
// stops it. The level stops what it started, and only that, as it leaves.
#include <vector>

class LoopedSounds {
public:
    // Plays `file` looped; the id is kept until the level leaves.
    unsigned playLooped(const char* file);
    // Stops every kept loop that still plays; a loop already stopped is left alone.
    void stopLoops();

private:
    std::vector<unsigned> loopIds_;
};
