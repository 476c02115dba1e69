#pragma once
// What the engine reports of the game's doings. The desktop host turns these into
// its trace; a device build would ignore them. Default: nothing.
#include <string_view>

#include "engine/types.h"

namespace engine {

class Observer {
public:
    virtual ~Observer() = default;

    virtual void sceneRunning(std::string_view /*typeName*/) {}
    virtual void fadeStarted(double /*seconds*/, std::string_view /*incomingTypeName*/) {}
    // An activity static method was found and called; `text` is null without argument.
    virtual void activityCalled(std::string_view /*method*/, const char* /*text*/) {}
    virtual void soundPlayed(std::string_view /*file*/, unsigned /*id*/, bool /*loop*/) {}
    virtual void soundStopped(unsigned /*id*/) {}
    virtual void soundStoppedAll() {}
    virtual void soundPausedAll() {}
    virtual void soundResumedAll() {}
    virtual void musicPaused() {}
    virtual void musicResumed() {}
    virtual void musicStopped() {}
    virtual void particleCreated(std::string_view /*file*/, Vec2 /*world*/) {}
    virtual void storeBoolSet(std::string_view /*key*/, bool /*value*/) {}
    virtual void storeFloatSet(std::string_view /*key*/, float /*value*/) {}
    virtual void storeFlushed() {}
    virtual void debugLog(std::string_view /*text*/) {}
    virtual void androidLog(int /*priority*/, std::string_view /*tag*/, std::string_view /*text*/) {}
    virtual void loopStopped() {}
    virtual void loopStarted() {}
    virtual void appEnded() {}
    // Something went wrong: a missing asset, a damaged store file.
    virtual void error(std::string_view /*what*/) {}
};

}  // namespace engine
